/*
 * Checks that templates stored as JSON turn into object hierarchies, and that faulty ones are
 * reported with their place. A template is first loaded into a shared definition, then copies are
 * built from it, with references resolved inside each copy before its components wake. Two small
 * components registered here give the templates fields to fill and a type to name. The tests cover
 * poses, nesting, references and spawning under a parent. Two parameterized groups separate faults
 * that stop the load from dead references, which still let the copy be built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/scene/template_library.h"

namespace vm::test {
namespace {

// Holds one field for each kind of value the templates need to set: text, a reference to an
// object, one to a component, and a template to spawn.
class FixtureLinker : public Component {
  public:
    std::string label;
    Ref<GameObject> target;
    Ref<Component> anything;
    Prefab spawn;
    // Records whether the target was already filled in when Awake ran. It stays false on an object
    // that has not woken.
    bool targetSetAtAwake = false;
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
    // The strings are the keys that templates use and that error paths quote. The Awake flag is
    // left out, so no template can set it and a true value can only come from Awake.
    static void Reflect(FieldList<FixtureLinker>& f) {
        f.Add("label", &FixtureLinker::label);
        f.Add("target", &FixtureLinker::target);
        f.Add("anything", &FixtureLinker::anything);
        f.Add("spawn", &FixtureLinker::spawn);
    }
};
// Registration lets templates name the type in JSON and lets other tests find it by name. The
// scene and variant tests rely on this, since the class itself is local to this file.
VM_REGISTER_COMPONENT(FixtureLinker, Component)

class FixtureMarker : public Component {};
VM_REGISTER_COMPONENT(FixtureMarker, Component)

::testing::AssertionResult Near(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    // The tolerance applies to the distance between the two points, not to each axis. It absorbs
    // the rounding that rotations and scales bring in.
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

class TemplateTest : public CoreTest {
  protected:
    GameObject* Spawn(const char* path, Vec3 at = Vec3(0)) {
        // The quaternion takes w first, so this is no rotation. The pose passed here replaces the
        // one stored at the template's root.
        return Instantiate(path, at, Quat(1, 0, 0, 0));
    }
    static GameObject& Child(GameObject& root, const char* path) {
        Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
};

TEST_F(TemplateTest, ACopyHasTheTemplatesHierarchyAndLocalPoses) {
    // No pose is passed, so the copy keeps the template's own: 5 up, and turned to face +x.
    GameObject* gate = Instantiate(Prefab{"Prefabs/Gate"});
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->name(), "Gate");
    EXPECT_EQ(gate->tag(), "Gate");
    EXPECT_EQ(gate->layer(), 12);
    EXPECT_TRUE(Near(gate->transform().position(), {0, 5, 0}));
    EXPECT_TRUE(Near(gate->transform().forward(), {1, 0, 0}));
    // Worked out from the gate at (0, 5, 0): the frame is at (0, 5, -1), and one unit up at scale
    // 2 adds 2 to y, which gives (0, 7, -1).
    GameObject& panel = Child(*gate, "Frame/Panel");
    EXPECT_EQ(panel.layer(), 9);
    // The frame sits 1 along the gate's +x (world -z), scaled 2; the panel 1 above it in frame
    // units.
    EXPECT_TRUE(Near(panel.transform().position(), {0, 7, -1}));
    EXPECT_TRUE(Near(panel.transform().lossyScale(), Vec3(2)));
    // Children keep the order in which the template lists them, so code may reach them by index.
    EXPECT_EQ(gate->transform().GetChild(0)->gameObject().name(), "Frame");
    EXPECT_EQ(gate->transform().GetChild(1)->gameObject().name(), "Lamp");
    GameObject& lamp = Child(*gate, "Lamp");
    // The lamp is built with its components although it is inactive; what it lacks is the Awake
    // call, so its flag is still false.
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_FALSE(lamp.GetComponent<FixtureLinker>()->targetSetAtAwake)
        << "an inactive object has not woken";
}

TEST_F(TemplateTest, ReferencesResolveInsideTheirOwnCopyBeforeAwake) {
    // Both copies are alive at once. A reference looked up across the whole scene could land in
    // the first copy while the second is being built, and the comparison with each gate's own
    // panel would show it.
    GameObject* first = Spawn("Prefabs/Gate");
    GameObject* second = Spawn("Prefabs/Gate");
    for (GameObject* gate : {first, second}) {
        auto* linker = gate->GetComponent<FixtureLinker>();
        GameObject& panel = Child(*gate, "Frame/Panel");
        EXPECT_EQ(linker->target.Get(), &panel);
        EXPECT_EQ(linker->anything.Get(), panel.GetComponent<FixtureLinker>())
            << "the named component, not the transform";
        EXPECT_TRUE(linker->targetSetAtAwake);
        EXPECT_EQ(panel.GetComponent<FixtureLinker>()->target.Get(), gate)
            << "\".\" is the template's root";
    }
}

TEST_F(TemplateTest, ANestedTemplateIsACopyWithItsOwnReferences) {
    GameObject* house = Spawn("Prefabs/GateHouse");
    ASSERT_NE(house, nullptr);
    GameObject& entrance = Child(*house, "Entrance");
    EXPECT_EQ(entrance.tag(), "Entrance") << "the placement's values win over the nested root's";
    // The placement changes the tag but not the layer, so the layer is still the 12 of the nested
    // gate's root.
    EXPECT_EQ(entrance.layer(), 12);
    // The position also comes from the placement: it is 4 along z, not the 5 up that the gate's
    // own file gives.
    EXPECT_TRUE(Near(entrance.transform().localPosition(), {0, 0, 4}));
    GameObject& panel = Child(*house, "Entrance/Frame/Panel");
    // The house and the nested gate each refer to this panel from their own root, and both have to
    // arrive at the same object.
    EXPECT_EQ(house->GetComponent<FixtureLinker>()->target.Get(), &panel);
    EXPECT_EQ(entrance.GetComponent<FixtureLinker>()->target.Get(), &panel);
    EXPECT_EQ(panel.GetComponent<FixtureLinker>()->target.Get(), &entrance)
        << "\".\" inside the nested copy is its root";
    // An ordinary child of the house exists alongside the nested template.
    EXPECT_NE(house->transform().Find("Yard"), nullptr);
}

TEST_F(TemplateTest, ATemplateFieldSpawnsItsTemplate) {
    GameObject* house = Spawn("Prefabs/GateHouse");
    const Prefab& prefab = house->GetComponent<FixtureLinker>()->spawn;
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab.path, "Prefabs/Gate");
    // The pose replaces the template's height of 5. Half a turn about y takes the forward
    // direction from +z to -z, hence (0, 0, -1).
    GameObject* spawned = Instantiate(prefab, {0, 0, 7}, EulerToQuat({0, 180, 0}));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name(), "Gate");
    EXPECT_TRUE(Near(spawned->transform().position(), {0, 0, 7}));
    EXPECT_TRUE(Near(spawned->transform().forward(), {0, 0, -1}));
    const ComponentType* type = ComponentRegistry::Instance().Find("FixtureLinker");
    // A template field reads back in the same form in which it can be written: an object with the
    // path under "template".
    EXPECT_EQ(type->FindField("spawn")->read(*house->GetComponent<FixtureLinker>()),
              nlohmann::json({{"template", "Prefabs/Gate"}}));
}

TEST_F(TemplateTest, ADefinitionIsParsedOnceAndSharedByPathWithOrWithoutExtension) {
    auto a = engine->templates().Load("Prefabs/Gate");
    auto b = engine->templates().Load("Prefabs/Gate.json");
    // Without this check two failed loads would pass the next comparison, because null equals
    // null.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.get(), b.get());
}

TEST_F(TemplateTest, SpawningUnderAParentPlacesTheCopyInWorldSpace) {
    GameObject* holder = engine->CreateGameObject("Holder");
    holder->transform().SetPosition({0, 0, 5});
    holder->transform().SetLocalScale(Vec3(2));
    // The position counts as world space even with a parent. The holder is at z 5 with scale 2, so
    // the local position has to become (0.5, 0.5, -2) for the gate to land on (1, 1, 1).
    GameObject* gate =
        Instantiate("Prefabs/Gate", {1, 1, 1}, Quat(1, 0, 0, 0), &holder->transform());
    EXPECT_EQ(gate->transform().parent(), &holder->transform());
    EXPECT_TRUE(Near(gate->transform().position(), {1, 1, 1}));
    // The spawned root keeps the plain name Gate, which makes it reachable through the holder by
    // path.
    EXPECT_EQ(engine->FindObjectByPath("Holder/Gate/Frame/Panel"), &Child(*gate, "Frame/Panel"));
}

// Content errors: each names its file and the JSON path of the bad value, and the
// template does not spawn.
struct BrokenCase {
    const char* name;
    const char* path;
    // All of these have to occur in the error text, so a message that names the file but not the
    // place fails.
    std::vector<std::string> mentions;
    // Lets the test framework print the case by name; without it the parameter would be shown as
    // raw bytes.
    friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplateTest, IsRefusedWithItsFileAndPlace) {
    std::string error;
    // A null result and the error text are the whole answer to a caller that loads a template
    // directly.
    EXPECT_EQ(engine->templates().Load(GetParam().path, &error), nullptr);
    for (const std::string& part : GetParam().mentions)
        EXPECT_NE(error.find(part), std::string::npos) << error;
    // The journal is emptied so that the lines checked below come from the spawn and not from the
    // load above.
    engine->journal().logs.clear();
    EXPECT_EQ(Spawn(GetParam().path), nullptr);
    // A refused template leaves no half-built objects behind, not even those that come before the
    // fault in the file.
    EXPECT_TRUE(engine->objects().empty());
    ASSERT_FALSE(engine->journal().logs.empty());
    // The parts are looked up one at a time and may be spread over several log lines, unlike the
    // dead references below, where one line has to hold them all.
    for (const std::string& part : GetParam().mentions) {
        EXPECT_FALSE(LogsWith({part}).empty()) << "no log line names " << part;
    }
}

// The numbers in the JSON paths count from 0, so /components/2 is the third component. Changes to
// a variant are matched by type and order: the third change for VariantPart has no partner when
// the base has two. SecondTransform is refused because an object brings its own. The two-file
// cycles have to be noticed through the other file, not just when a template names itself.
// VariantPart is registered in template_variant_test.cpp, so the cases that name it need that file
// in the same test program.
INSTANTIATE_TEST_SUITE_P(
    Template, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"UnknownType",
                   "Prefabs/Broken/UnknownType",
                   {"UnknownType.json", "/children/0/components/1/type", "NoSuchThing"}},
        BrokenCase{"UnknownField",
                   "Prefabs/Broken/UnknownField",
                   {"UnknownField.json", "/components/0/lable", "FixtureLinker has no field"}},
        BrokenCase{"WrongValue",
                   "Prefabs/Broken/WrongValue",
                   {"WrongValue.json", "/components/0/label", "expected a string"}},
        BrokenCase{
            "UnknownKey", "Prefabs/Broken/UnknownKey", {"UnknownKey.json", "/children/0/postion"}},
        BrokenCase{
            "BadVector", "Prefabs/Broken/BadVector", {"BadVector.json", "/position", "expected"}},
        BrokenCase{"NotJson", "Prefabs/Broken/NotJson", {"NotJson", "not valid JSON"}},
        BrokenCase{"SecondTransform",
                   "Prefabs/Broken/SecondTransform",
                   {"SecondTransform.json", "/components/0/type", "its own Transform"}},
        BrokenCase{"MissingTemplate", "Prefabs/NotThere", {"Prefabs/NotThere"}},
        BrokenCase{"MissingNested",
                   "Prefabs/Broken/MissingNested",
                   {"MissingNested.json", "/children/1/template", "Prefabs/NotThere"}},
        BrokenCase{"MissingTemplateField",
                   "Prefabs/Broken/MissingPrefabField",
                   {"MissingPrefabField.json", "/components/0/spawn", "Prefabs/NotThere"}},
        BrokenCase{"ContainsItself",
                   "Prefabs/Broken/ContainsItself",
                   {"ContainsItself.json", "/children/0/template", "contains itself"}},
        BrokenCase{"ContainsItselfThroughAnother",
                   "Prefabs/Broken/CycleA",
                   {"CycleA.json", "/children/0/template", "contains itself"}},
        BrokenCase{"UnknownComponentInReference",
                   "Prefabs/Broken/RefToMissingComponent",
                   {"RefToMissingComponent.json", "/components/0/anything", "NoSuchThing"}},
        BrokenCase{"UnknownBase",
                   "Prefabs/Broken/UnknownBase",
                   {"UnknownBase.json", "/base", "Prefabs/Variants/NotThere"}},
        BrokenCase{"BaseCycle",
                   "Prefabs/Broken/BaseCycleA",
                   {"BaseCycleA.json", "/base", "BaseCycleB.json", "contains itself"}},
        BrokenCase{"BaseBelowTheRoot",
                   "Prefabs/Broken/BaseBelowTheRoot",
                   {"BaseBelowTheRoot.json", "/children/0/base", "only a template's root"}},
        BrokenCase{"ChangeOfAnUnknownField",
                   "Prefabs/Broken/ChangeOfUnknownField",
                   {"ChangeOfUnknownField.json", "/components/0/sped", "VariantPart has no field"}},
        BrokenCase{"ChangeOfAnAbsentComponent",
                   "Prefabs/Broken/ChangeOfAbsentComponent",
                   {"ChangeOfAbsentComponent.json", "/components/0/type", "has no FixtureMarker"}},
        BrokenCase{"ChangeOfAThirdComponentOfTwo",
                   "Prefabs/Broken/ChangeOfThirdPart",
                   {"ChangeOfThirdPart.json", "/components/2/type", "has only 2 VariantPart"}},
        BrokenCase{"ChangeOfAnUnknownDescendant",
                   "Prefabs/Broken/ChangeOfUnknownDescendant",
                   {"ChangeOfUnknownDescendant.json", "/descendants/Glass/Wick", "no object"}},
        BrokenCase{"WrongValueInAChange",
                   "Prefabs/Broken/WrongValueInChange",
                   {"WrongValueInChange.json", "/descendants/Glass/Flame/components/0/count",
                    "expected a whole number"}}),
    [](const auto& info) { return std::string(info.param.name); });

// References are checked when a copy is built: a dead reference is logged with its
// place and stays empty rather than pointing at something else.
struct DeadRefCase {
    const char* name;
    const char* path;
    // One single log line has to contain all of these, so that the reader can connect the place
    // with the missing name.
    std::vector<std::string> mentions;
    friend void PrintTo(const DeadRefCase& c, std::ostream* os) { *os << c.name; }
};

class DeadReferenceTest : public TemplateTest, public ::testing::WithParamInterface<DeadRefCase> {};

TEST_P(DeadReferenceTest, IsLoggedAndLeftEmpty) {
    GameObject* copy = Spawn(GetParam().path);
    // Here the copy must exist: a dead reference costs the field its value but does not stop the
    // spawn.
    ASSERT_NE(copy, nullptr);
    auto* linker = copy->GetComponent<FixtureLinker>();
    // Both references are checked in each case, so a lookup that fails must not fall back to some
    // other object or component.
    EXPECT_FALSE(linker->target);
    EXPECT_FALSE(linker->anything);
    std::vector<std::string> parts = GetParam().mentions;
    EXPECT_FALSE(LogsWith(parts).empty()) << "no log line names all of the place";
}

// The first case names an object that is not in the copy. The second asks for a component that the
// object it names does not have.
INSTANTIATE_TEST_SUITE_P(Template, DeadReferenceTest,
                         ::testing::Values(DeadRefCase{"MissingObject",
                                                       "Prefabs/Broken/RefToMissingObject",
                                                       {"RefToMissingObject.json",
                                                        "/components/0/target", "Nobody/Here"}},
                                           DeadRefCase{"ComponentNotOnTheObject",
                                                       "Prefabs/Broken/RefToAbsentComponent",
                                                       {"RefToAbsentComponent.json",
                                                        "/components/0/anything", "\"Y\""}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
