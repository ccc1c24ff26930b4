/*
 * Checks how scenes are loaded, switched and refused on a running engine. A scene can be loaded at
 * once, or requested through Scenes, in which case the switch happens during an engine step. Probe
 * components write their callbacks into a list held by the fixture, which shows the order of a
 * frame and whether an object was destroyed. The other checks read root names, settings,
 * references, the journal of loaded scenes and the log. Broken scenes go through both ways of
 * loading, and the scene already running has to remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scene/scene_manager.h"

namespace vm::test {
namespace {

// Notes its frames into a list the test owns, and can ask for a scene change.
class SceneProbe : public Component {
  public:
    // The list belongs to the fixture. A probe added without going through Probe has no list and
    // notes nothing.
    std::vector<std::string>* notes = nullptr;
    std::string loadInUpdate;
    void Update() override {
        Note("Update");
        // The exchange empties the field before the request is made, so a probe asks for its scene
        // in one frame and not again in the next.
        if (!loadInUpdate.empty()) Scenes::LoadScene(std::exchange(loadInUpdate, ""));
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* what) {
        if (notes) notes->push_back(gameObject().name() + "." + what);
    }
};

class SceneTest : public CoreTest {
  protected:
    SceneProbe* Probe(const char* name) {
        auto* p = engine->CreateGameObject(name)->AddComponent<SceneProbe>();
        p->notes = &notes;
        return p;
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (GameObject* o : engine->RootObjects()) names.push_back(o->name());
        return names;
    }
    template <class T>
    T* On(const char* path) const {
        GameObject* o = engine->FindObjectByPath(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::vector<std::string> notes;
};

TEST_F(SceneTest, IncludedPartsComeFirstAndTheirSettingsGiveWay) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    EXPECT_EQ(engine->scenes().activeSceneName(), "Hub");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Managers", "Player", "Front"}));
    const nlohmann::json& settings = engine->scenes().settings();
    // The fallbacks "" and 0.0 differ from the expected values, so a setting lost while the parts
    // are merged fails here.
    EXPECT_EQ(settings.value("music", ""), "Level");
    EXPECT_EQ(settings.value("navCellSize", 0.0), 0.5);
    EXPECT_EQ(settings.value("agentRadius", 0.0), 0.3);
    // Parts pulled in by the scene get no entry of their own in the journal.
    EXPECT_EQ(engine->journal().scenes, std::vector<std::string>{"Hub"});
}

TEST_F(SceneTest, SceneReferencesUseScenePathsAcrossPartsAndPlacements) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    Component* player =
        engine->FindObjectByPath("Player")->FindComponentByTypeName("FixtureLinker");
    // The player and the gate both carry a FixtureLinker, so this one type description reads the
    // fields of either.
    const ComponentType* type = player->type();
    // Reading a reference field gives JSON: "ref" holds the object's scene path, and "component"
    // names the component if the field refers to one.
    EXPECT_EQ(type->FindField("target")->read(*player).value("ref", ""), "Managers/Sound");
    const nlohmann::json anything = type->FindField("anything")->read(*player);
    EXPECT_EQ(anything.value("ref", ""), "Front/Frame/Panel");
    EXPECT_EQ(anything.value("component", ""), "FixtureLinker");
    // The placed gate keeps its own references, relative to its own root.
    Component* gate = engine->FindObjectByPath("Front")->FindComponentByTypeName("FixtureLinker");
    // The panel is Frame/Panel inside the template. In the scene the path gains the placed root's
    // name, so it reads back as Front/Frame/Panel.
    EXPECT_EQ(type->FindField("target")->read(*gate).value("ref", ""), "Front/Frame/Panel");
}

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrame) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    SceneProbe* caller = Probe("Caller");
    SceneProbe* bystander = Probe("Bystander");
    caller->loadInUpdate = "Other";
    // The old scene's objects are destroyed during the step, which leaves the raw pointers
    // dangling. The Ref can still be asked afterwards whether its object lives, so only it is used
    // from then on.
    const Ref<SceneProbe> callerRef(caller);
    engine->Step();
    // Each callback runs for both probes, in the order they were created, before the next kind of
    // callback starts. The load requested in the very first Update therefore cuts nothing short.
    const std::vector<std::string> want = {"Caller.Update",     "Bystander.Update",
                                           "Caller.LateUpdate", "Bystander.LateUpdate",
                                           "Caller.OnDestroy",  "Bystander.OnDestroy"};
    EXPECT_EQ(notes, want) << "the frame finishes in the old scene";
    (void)bystander;
    EXPECT_FALSE(callerRef);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Other");
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Stranger"});
    EXPECT_EQ(engine->journal().scenes, (std::vector<std::string>{"Hub", "Other"}));
}

TEST_F(SceneTest, AnAsyncLoadWaitsWhileActivationIsHeld) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    auto op = Scenes::LoadSceneAsync("Other");
    // This has to be set before the first step, or the scene could switch before the test holds it
    // back.
    op->allowSceneActivation = false;
    engine->StepFrames(10);
    // A held load stops at 0.9 and stays there however many frames pass; 1.0 is kept for a scene
    // that has become active.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Hub");
    EXPECT_NE(engine->FindObjectByPath("Player"), nullptr);
    op->allowSceneActivation = true;
    engine->Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Other");
    EXPECT_EQ(engine->FindObjectByPath("Player"), nullptr);
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveAndKeepTheirState) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    SceneProbe* keeper = Probe("Keeper");
    // Kid starts as a child of Player, which belongs to the scene and goes away with it.
    GameObject* kid =
        engine->CreateGameObject("Kid", &engine->FindObjectByPath("Player")->transform());
    DontDestroyOnLoad(&keeper->gameObject());
    DontDestroyOnLoad(kid);
    keeper->transform().SetPosition({1, 2, 3});
    // The first load destroys what Hub built and the second builds it again. The kept objects come
    // before the new roots because they were there first.
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Other"));
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    EXPECT_EQ(RootNames(),
              (std::vector<std::string>{"Keeper", "Kid", "Managers", "Player", "Front"}))
        << "a kept child becomes a root and outlives its old parent";
    EXPECT_EQ(keeper->transform().position(), Vec3(1, 2, 3));
    // No frame is stepped in this test, so Update adds no notes and an entry here could only come
    // from OnDestroy.
    EXPECT_TRUE(notes.empty()) << "a kept object is not destroyed";
}

TEST_F(SceneTest, TheLoadedEventFollowsTheBuild) {
    std::vector<std::string> seen;
    // The listener looks for a deep object at the moment it is called. Raised before the build,
    // the event would record "Hub empty" instead.
    engine->scenes().sceneLoaded.AddListener([&](const std::string& name) {
        seen.push_back(name +
                       (engine->FindObjectByPath("Front/Frame/Panel") ? " built" : " empty"));
    });
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hub"));
    EXPECT_EQ(seen, std::vector<std::string>{"Hub built"});
}

// One scene that must be refused, with the pieces of text its error has to contain, such as the
// file and the JSON path.
struct BrokenSceneCase {
    const char* name;
    const char* scene;
    std::vector<std::string> mentions;
    friend void PrintTo(const BrokenSceneCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenSceneTest : public SceneTest, public ::testing::WithParamInterface<BrokenSceneCase> {};

TEST_P(BrokenSceneTest, IsRefusedAndTheRunningSceneStays) {
    // A good scene is loaded first so that there is something to lose when the broken one is
    // refused.
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Other"));
    std::string error;
    EXPECT_FALSE(engine->scenes().LoadSceneNow(GetParam().scene, &error));
    for (const std::string& part : GetParam().mentions)
        EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_FALSE(LogsWith(GetParam().mentions).empty());
    EXPECT_EQ(engine->scenes().activeSceneName(), "Other");
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Stranger"});

    // The same scene is asked for again through the async route. A refusal sets isDone as well as
    // failed, so code that waits for isDone does not wait forever.
    auto op = Scenes::LoadSceneAsync(GetParam().scene);
    engine->Step();
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(RootNames(), std::vector<std::string>{"Stranger"});
}

// In the doubling case the copies add up level by level: 1 + 2 + 4 and so on up to 2^20 is
// 2,097,151. Both this case and the diamond expect an error about the number of copies or parts,
// so loading has to stop at a limit and not build them all. The names become parts of test names,
// so they must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Scene, BrokenSceneTest,
    ::testing::Values(
        BrokenSceneCase{"Missing", "Nowhere", {"Scenes/Nowhere"}},
        BrokenSceneCase{
            "BadObject", "BrokenObject", {"BrokenObject.json", "/objects/1/components/0/label"}},
        BrokenSceneCase{"MissingPart", "BadInclude", {"Scenes/Parts/Nowhere"}},
        BrokenSceneCase{"UnknownKey", "Typo", {"Typo.json", "/objcts"}},
        BrokenSceneCase{"IncludesItself", "SelfInclude", {"Scenes/SelfInclude", "includes itself"}},
        // Each part twice, 24 deep: 2^24 parts unless something stops it.
        BrokenSceneCase{"AnIncludeDiamond", "Diamond", {"Scenes/Diamond/", "scene parts"}},
        // A template placing the one below it twice, 20 deep: two million copies.
        BrokenSceneCase{"TemplatesDoublingDown",
                        "Doubling",
                        {"Prefabs/Doubling/B", "copies of its templates"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
