/*
 * Steps an engine through frames and compares the order in which component hooks ran with exact
 * expected lists. Recorder components append strings such as "a.Start" to a journal reached
 * through a global pointer, which the fixture aims at its own log for the length of a test. A test
 * builds objects by hand or from templates, often clears the log to drop the creation hooks, steps
 * the engine and then reads either the whole log or the entries of one label. Refs taken before a
 * step tell afterwards whether an object is gone, when its raw pointer may no longer be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace vm::test {
namespace {

// Global because the engine creates the recorders itself, from templates and scenes too, so a test
// has no chance to hand them its log. Null means no recording, which Note checks.
std::vector<std::string>* gJournal = nullptr;

class HookRecorder : public Component {
  public:
    // The value "r" marks hooks that ran before a label was assigned. AddComponent on an active
    // object wakes it at once, so those entries read "r.Awake" and "r.OnEnable".
    std::string label = "r";
    void Note(const char* hook) {
        if (gJournal) gJournal->push_back(label + "." + hook);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Reflecting the label lets a template set it before Awake, so that copies log under their own
    // names from the first hook on.
    static void Reflect(FieldList<HookRecorder>& f) { f.Add("label", &HookRecorder::label); }
};
VM_REGISTER_COMPONENT(HookRecorder, Component)

// The level builder's pattern: spawning from Awake.
class SpawnOnAwake : public Component {
  public:
    Prefab prefab;
    // The copy wakes inside this call, so its Awake entries land in the log before this Awake
    // returns.
    void Awake() override { Instantiate(prefab); }
    static void Reflect(FieldList<SpawnOnAwake>& f) { f.Add("prefab", &SpawnOnAwake::prefab); }
};
VM_REGISTER_COMPONENT(SpawnOnAwake, Component)

class LifecycleTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Set after the base set-up, so hooks that run during that set-up are not recorded.
        gJournal = &log;
    }
    void TearDown() override {
        // The base teardown comes first, while the journal still points at a live log: hooks fired
        // by it have somewhere to write. Clearing the pointer afterwards keeps it from dangling
        // once the fixture and its log are destroyed.
        CoreTest::TearDown();
        gJournal = nullptr;
    }
    // The label is assigned after AddComponent returns, so Of(label) does not contain the Awake
    // and OnEnable of an object made here. Tests that need those two under a real name use a
    // template instead.
    HookRecorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto* r = engine->CreateGameObject(label, parent)->AddComponent<HookRecorder>();
        r->label = label;
        return r;
    }
    /// The entries of `label`, in order.
    std::vector<std::string> Of(const std::string& label) const {
        std::vector<std::string> out;
        for (const std::string& e : log) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. The dot is part of the prefix so that "sleeper" does not pick up
            // "sleeperKid.Awake"; "kid.Awake" is returned as "Awake".
            if (e.rfind(label + ".", 0) == 0) out.push_back(e.substr(label.size() + 1));
        }
        return out;
    }
    size_t IndexOf(const std::string& entry) const {
        // A missing entry gives log.size(), which is greater than the index of an entry that is
        // present.
        return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    }
    std::vector<std::string> log;
};

using Hooks = std::vector<std::string>;

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedAndUpdate) {
    Make("a");
    log.clear();  // Awake ran before the label was set
    // A frame of 0.02 brings exactly one FixedUpdate here. Tests that advance with Step expect
    // none in their lists.
    engine->RunFrame(0.02f);
    const Hooks want = {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"};
    EXPECT_EQ(log, want);
}

TEST_F(LifecycleTest, InstantiateWakesTheWholeCopyBeforeReturning) {
    GameObject* copy = Instantiate("Prefabs/RecorderPair", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // Fields are set before Awake: the labels come from the template.
    const Hooks want = {"root.Awake", "root.OnEnable", "kid.Awake", "kid.OnEnable"};
    // Compared before any step, so waking has to be synchronous. The parent gets both of its hooks
    // before the child gets its first one.
    EXPECT_EQ(log, want);
    engine->Step();
    EXPECT_EQ(Of("kid"), (Hooks{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, EveryStartOfALoadRunsBeforeTheFirstUpdate) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("LifecycleLoad"));
    // The copy spawned inside the builder's Awake woke at once, inside that Awake.
    EXPECT_LT(IndexOf("builder.Awake"), IndexOf("root.Awake"));
    // The nested spawn has to finish waking before the load goes on to wake the objects after the
    // builder.
    EXPECT_LT(IndexOf("kid.Awake"), IndexOf("last.Awake"));
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& e) {
        return e.ends_with(".Start");
    })) << "Start waits for the first frame";

    engine->Step();
    size_t lastStart = 0;
    // The log size stands for "not found yet", and the second condition below keeps the first
    // match. The dot in ".Update" keeps "FixedUpdate" and "LateUpdate" from matching.
    size_t firstUpdate = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].ends_with(".Start")) lastStart = i;
        if (log[i].ends_with(".Update") && firstUpdate == log.size()) firstUpdate = i;
    }
    EXPECT_LT(lastStart, firstUpdate);
    // The comparison above looks only at positions, so the count also proves that no label missed
    // its Start or got it twice, spawned copies included.
    for (const char* label : {"first", "builder", "root", "kid", "last"}) {
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(label) + ".Start"), 1) << label;
    }
}

class SpawnInUpdate : public Component {
  public:
    // Limits the spawning to the first Update, so that the log follows a single late object
    // through the second frame.
    bool done = false;
    void Update() override {
        if (done) return;
        done = true;
        auto* r = CreateGameObject("late")->AddComponent<HookRecorder>();
        // Assigned after the object woke, so its Awake and OnEnable are logged under "r". That is
        // why the test can expect nothing under "late" after the first step.
        r->label = "late";
    }
};

TEST_F(LifecycleTest, AnObjectSpawnedDuringUpdateStartsBeforeItsFirstUpdate) {
    engine->CreateGameObject("spawner")->AddComponent<SpawnInUpdate>();
    engine->Step();
    EXPECT_TRUE(Of("late").empty()) << "not updated in the frame it was made";
    log.clear();
    engine->Step();
    ASSERT_FALSE(Of("late").empty());
    EXPECT_EQ(Of("late").front(), "Start");
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.Start"), 1);
}

class DestroySelfInUpdate : public Component {
  public:
    // The call only schedules the removal, so the component can destroy its own object and still
    // return from Update normally.
    void Update() override { Destroy(&gameObject()); }
};

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndTakesChildren) {
    HookRecorder* parent = Make("parent");
    HookRecorder* child = Make("child", &parent->transform());
    parent->gameObject().AddComponent<DestroySelfInUpdate>();
    // Both raw pointers dangle after the step; the refs are what can still be asked.
    const Ref<GameObject> parentRef(&parent->gameObject());
    const Ref<HookRecorder> childRef(child);
    log.clear();
    engine->Step();
    // The frame runs to its end: LateUpdate still comes, then the teardown.
    EXPECT_EQ(Of("parent"), (Hooks{"Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Of("child"), (Hooks{"Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine->FindObjectByPath("parent"), nullptr);
    EXPECT_TRUE(engine->objects().empty());
}

TEST_F(LifecycleTest, DestroyAfterADelayCountsScaledTime) {
    HookRecorder* r = Make("timed");
    const Ref<GameObject> ref(&r->gameObject());
    Time::SetTimeScale(0.5f);
    // The delay runs in scaled seconds. The first step brings the total to 0.45, short of 0.5, and
    // the second to 0.55, which is past it.
    engine->Destroy(&r->gameObject(), 0.5f);
    engine->StepSeconds(0.45);  // 0.9 s of real time
    EXPECT_TRUE(ref);
    engine->StepSeconds(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Of("timed").back(), "OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    HookRecorder* r = Make("part");
    // Taken before the component goes, because the object must be checked later without reading
    // through r.
    GameObject& object = r->gameObject();
    const Ref<HookRecorder> ref(r);
    engine->Destroy(r);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    engine->Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(engine->FindObjectByPath("part"), &object);
    EXPECT_EQ(Of("part").back(), "OnDestroy");
}

TEST_F(LifecycleTest, InactiveObjectsAndDisabledComponentsGetNothing) {
    GameObject* sleeping = engine->CreateGameObject("sleeping");
    // Deactivated before the component is added, so the recorder is not woken at all. The other
    // recorder does wake and is then disabled, and clearing the log drops what that wrote.
    sleeping->SetActive(false);
    sleeping->AddComponent<HookRecorder>()->label = "sleeping";
    HookRecorder* off = Make("off");
    off->SetEnabled(false);
    log.clear();
    engine->StepFrames(5);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(LifecycleTest, ADisabledComponentStartsWhenFirstEnabled) {
    HookRecorder* r = Make("late");
    r->SetEnabled(false);
    engine->StepFrames(3);
    // Three frames bring no Start, because a disabled component keeps it pending. Enabling it
    // later delivers Start in the next frame, without a second Awake.
    EXPECT_EQ(Of("late"), (Hooks{"OnDisable"}));
    log.clear();
    r->SetEnabled(true);
    engine->RunFrame(0.02f);
    EXPECT_EQ(Of("late"), (Hooks{"OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeOfAnInactiveObjectWaitsForItsActivation) {
    GameObject* copy = Instantiate("Prefabs/SleepingPair", Vec3(0), Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    engine->StepFrames(2);
    EXPECT_TRUE(log.empty());
    copy->SetActive(true);
    // Activation wakes the copy inside SetActive, parent first, with no frame in between.
    EXPECT_EQ(log, (Hooks{"sleeper.Awake", "sleeper.OnEnable", "sleeperKid.Awake",
                          "sleeperKid.OnEnable"}));
    log.clear();
    engine->Step();
    EXPECT_EQ(Of("sleeperKid").front(), "Start");
    EXPECT_EQ(std::count(log.begin(), log.end(), "sleeperKid.Update"), 1);
}

TEST_F(LifecycleTest, AnObjectNeverWokenIsDestroyedWithoutHooks) {
    GameObject* sleeping = engine->CreateGameObject("sleeping");
    sleeping->SetActive(false);
    sleeping->AddComponent<HookRecorder>()->label = "sleeping";
    engine->Destroy(sleeping);
    engine->Step();
    // Without an Awake there is neither OnDisable nor OnDestroy, unlike a component that woke and
    // was disabled later, which still gets OnDestroy.
    EXPECT_TRUE(log.empty());
}

// OnEnable and OnDisable always alternate, whatever mix of SetActive (on the
// object or its parent) and enabled changes brings them about.
struct PairingCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    std::vector<const char*> steps;  // "parent off", "self on", "comp off" …
    Hooks want;                      // the child component's hooks after waking
    friend void PrintTo(const PairingCase& c, std::ostream* os) { *os << c.name; }
};

class PairingTest : public LifecycleTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(PairingTest, EnableAndDisableAlternate) {
    HookRecorder* parent = Make("parent");
    HookRecorder* child = Make("child", &parent->transform());
    log.clear();
    for (std::string step : GetParam().steps) {
        // The start of a step picks the target and its end the state: "parent off" calls
        // SetActive(false) on the parent object. Anything not ending in " on" counts as off.
        const bool on = step.ends_with(" on");
        if (step.starts_with("parent")) parent->gameObject().SetActive(on);
        if (step.starts_with("self")) child->gameObject().SetActive(on);
        if (step.starts_with("comp")) child->SetEnabled(on);
    }
    EXPECT_EQ(Of("child"), GetParam().want);
}

// A hook is due only when the combined state changes: object active, parent active and component
// enabled. In EnabledWhileInactive, "comp off" gives OnDisable, "self off" and "comp on" change
// nothing because the result stays off, and "self on" gives OnEnable.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, PairingTest,
    ::testing::Values(
        PairingCase{"ParentToggle", {"parent off", "parent on"}, {"OnDisable", "OnEnable"}},
        PairingCase{
            "TwiceOffIsOneDisable", {"self off", "self off", "self on"}, {"OnDisable", "OnEnable"}},
        PairingCase{"ComponentToggle", {"comp off", "comp on"}, {"OnDisable", "OnEnable"}},
        PairingCase{
            "DisabledWhileInactive", {"parent off", "comp off", "parent on"}, {"OnDisable"}},
        PairingCase{"EnabledWhileInactive",
                    {"comp off", "self off", "comp on", "self on"},
                    {"OnDisable", "OnEnable"}},
        PairingCase{
            "InactiveParentHidesSelfOn", {"parent off", "self off", "self on"}, {"OnDisable"}},
        PairingCase{
            "SelfOffUnderInactiveParent", {"self off", "parent off", "parent on"}, {"OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestroyRunsOnDisableOnlyWhenEnabled) {
    HookRecorder* r = Make("quiet");
    r->SetEnabled(false);
    // Drops the OnDisable that SetEnabled just caused, so that a second one from the destruction
    // would show.
    log.clear();
    engine->Destroy(&r->gameObject());
    engine->Step();
    EXPECT_EQ(Of("quiet"), Hooks{"OnDestroy"});
}

TEST_F(LifecycleTest, ARefToADestroyedObjectStaysEmptyAfterItsSlotIsReused) {
    GameObject* first = engine->CreateGameObject("first");
    const Ref<GameObject> stale(first);
    const Ref<Transform> staleTransform(&first->transform());
    // Takes effect inside the call, so the slot is free for the objects created next without
    // stepping a frame.
    engine->DestroyImmediate(first);
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    // The freed slots are handed out again; the old handles must not see the new owners.
    std::vector<GameObject*> fresh;
    // Several objects are made because the test does not rely on which of them receives the freed
    // slot; one match on the index is enough.
    for (int i = 0; i < 4; ++i) fresh.push_back(engine->CreateGameObject("fresh"));
    const bool reused = std::any_of(fresh.begin(), fresh.end(), [&](GameObject* o) {
        return o->handle().index == stale.handle().index;
    });
    ASSERT_TRUE(reused) << "the test needs the slot to be reused";
    EXPECT_FALSE(stale);
    EXPECT_FALSE(staleTransform);
    EXPECT_TRUE(Ref<GameObject>(fresh.front()));
}

TEST_F(LifecycleTest, FindsLookInCreationOrderAndSkipInactiveObjects) {
    HookRecorder* a = Make("a");
    HookRecorder* b = Make("b");
    HookRecorder* c = Make("c");
    b->gameObject().SetActive(false);
    c->gameObject().SetTag("Hero");
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), a);
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(), (std::vector<HookRecorder*>{a, c}));
    // Passing true includes inactive objects, and b returns to its place in creation order instead
    // of being appended.
    EXPECT_EQ(FindObjectsOfType<HookRecorder>(true), (std::vector<HookRecorder*>{a, b, c}));
    EXPECT_EQ(FindWithTag("Hero"), &c->gameObject());
    EXPECT_EQ(FindGameObject("b"), nullptr);
    // The search in children begins with the object itself, which has no children here.
    EXPECT_EQ(a->GetComponentInChildren<HookRecorder>(), a);
}

}  // namespace
}  // namespace vm::test
