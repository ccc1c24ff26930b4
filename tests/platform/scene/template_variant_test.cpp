// Variants of templates, changes made by placements, and the decoded definitions
// every copy is built from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace vm::test {

/// A value whose codec counts how often it reads JSON: copies must not read any.
struct CountedValue {
    int value = 0;
    // One counter serves the whole program and is not reset between tests, so a test has to
    // compare two readings of it and not expect a fixed number.
    static inline int reads = 0;
    bool operator==(const CountedValue&) const = default;
};

}  // namespace vm::test

// The specialization has to be declared before VariantPart lists a field of this type, because the
// field list picks the codec when it is compiled.
template <>
struct vm::FieldCodec<vm::test::CountedValue> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static std::string Expected() { return "a counted whole number"; }
    static nlohmann::json Write(const test::CountedValue& v) { return v.value; }
    static void Read(test::CountedValue& v, const nlohmann::json& j, FieldContext&) {
        // Counted ahead of the check, so a read that fails with an error is counted too.
        ++test::CountedValue::reads;
        // Only JSON integers pass: 11 is accepted, while 11.0 or "11" raises an error that says
        // what was expected.
        if (!j.is_number_integer()) throw FieldError(Expected());
        v.value = j.get<int>();
    }
};

namespace vm::test {
namespace {

class VariantPart : public Component {
  public:
    float speed = 0;
    int count = 0;
    Vec3 offset{0};
    Material material;
    // References are the one kind of value here that can't be copied from a definition as it
    // stands, since they have to point into the copy being built.
    std::vector<Ref<GameObject>> watched;
    CountedValue counted;
    // These names are the keys for changes in variant files. A key missing from the list is
    // reported as an unknown field, as the "sped" case of the template tests shows.
    static void Reflect(FieldList<VariantPart>& f) {
        f.Add("speed", &VariantPart::speed)
            .Add("count", &VariantPart::count)
            .Add("offset", &VariantPart::offset)
            .Add("material", &VariantPart::material)
            .Add("watched", &VariantPart::watched)
            .Add("counted", &VariantPart::counted);
    }
};
// The broken templates in template_library_test.cpp name this type as well, so renaming it breaks
// those cases too.
VM_REGISTER_COMPONENT(VariantPart, Component)

class VariantTest : public CoreTest {
  protected:
    GameObject* Spawn(const char* path) { return Instantiate(path, Vec3(0), Quat(1, 0, 0, 0)); }
    static GameObject& At(GameObject& root, const char* path) {
        Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // The order of the result matters, because repeated changes of one type are matched to the
    // components by position.
    static std::vector<VariantPart*> Parts(GameObject& object) {
        return object.GetComponents<VariantPart>();
    }
    /// The label and target of the object's first linker, read through its fields.
    std::pair<std::string, GameObject*> Linker(GameObject& object) const {
        // The class is local to template_library_test.cpp and can't be named here, so its fields
        // are reached through the registry.
        const ComponentType* type = ComponentRegistry::Instance().Find("FixtureLinker");
        Component* linker = object.FindComponentByTypeName("FixtureLinker");
        // An object without a linker gives an empty label and no target, which looks the same as a
        // linker with nothing set.
        if (!linker) return {"", nullptr};
        const nlohmann::json target = type->FindField("target")->read(*linker);
        // The field reads as null if the reference is empty; otherwise its id is looked up in the
        // engine, which gives a pointer that can be compared.
        return {type->FindField("label")->read(*linker).get<std::string>(),
                target.is_null() ? nullptr : engine->FindObjectById(target["id"].get<int64_t>())};
    }
};

TEST_F(VariantTest, AVariantChangesWhatItNamesAndKeepsEverythingElseOfItsBase) {
    GameObject* blue = Spawn("Prefabs/Variants/BlueLantern");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->name(), "BlueLantern");
    EXPECT_EQ(blue->tag(), "Light");
    EXPECT_EQ(blue->layer(), 3);
    std::vector<VariantPart*> parts = Parts(*blue);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]->count, 4) << "changed";
    EXPECT_EQ(parts[0]->speed, 2) << "kept";
    EXPECT_EQ(parts[0]->offset, Vec3(1, 2, 3)) << "kept";
    EXPECT_EQ(parts[0]->material.color, Color(0, 0, 1, 1))
        << "an inline material changes the base's";
    EXPECT_FLOAT_EQ(parts[0]->material.smoothness, 0.5f) << "and keeps what it does not name";
    EXPECT_EQ(parts[1]->speed, 9) << "the second change of a type is for the second component";
    ASSERT_EQ(parts[0]->watched.size(), 2u);
    EXPECT_EQ(parts[0]->watched[0].Get(), &At(*blue, "Glass"))
        << "the base's references point into the copy";
    EXPECT_EQ(parts[0]->watched[1].Get(), blue);
    // The variant keeps the label and target of its base, but the target has to be the flame in
    // this copy.
    EXPECT_EQ(Linker(*blue), std::make_pair(std::string("lantern"), &At(*blue, "Glass/Flame")));
    EXPECT_NE(blue->FindComponentByTypeName("FixtureMarker"), nullptr) << "added component";
    EXPECT_EQ(Linker(At(*blue, "Hook")), std::make_pair(std::string("hook"), &At(*blue, "Glass")))
        << "an added child's references use the variant's paths";
    GameObject& flame = At(*blue, "Glass/Flame");
    EXPECT_FALSE(flame.activeSelf());
    // Still one part: a change below the root edits the component that is there and does not add a
    // second one.
    ASSERT_EQ(Parts(flame).size(), 1u);
    EXPECT_EQ(Parts(flame)[0]->speed, 5);
    EXPECT_EQ(Parts(flame)[0]->count, 1);

    // The base is spawned after the variant on purpose. Had the variant written into the base's
    // definition, the count here would be 4 and not 3, and the flame would be inactive.
    GameObject* base = Spawn("Prefabs/Variants/Lantern");
    EXPECT_EQ(Parts(*base)[0]->count, 3) << "the base's own definition is untouched";
    EXPECT_EQ(Parts(*base)[0]->material.color, Color(1, 0, 0, 1));
    EXPECT_TRUE(At(*base, "Glass/Flame").activeSelf());
    EXPECT_EQ(base->FindComponentByTypeName("FixtureMarker"), nullptr);
}

TEST_F(VariantTest, AVariantOfAVariantStacksBothSetsOfChanges) {
    GameObject* bright = Spawn("Prefabs/Variants/BrightBlueLantern");
    ASSERT_NE(bright, nullptr);
    EXPECT_EQ(bright->name(), "BrightBlueLantern");
    EXPECT_EQ(Linker(*bright).first, "bright");
    EXPECT_EQ(Linker(*bright).second, &At(*bright, "Glass/Flame"))
        << "the reference stays the first base's";
    EXPECT_EQ(Parts(*bright)[0]->count, 4) << "from the middle variant";
    EXPECT_EQ(Parts(*bright)[1]->speed, 9);
    // Two layers meet on this one component: speed 5 comes from the middle variant and count 9
    // from the last, so neither may reset what the other set.
    GameObject& flame = At(*bright, "Glass/Flame");
    EXPECT_FALSE(flame.activeSelf());
    EXPECT_EQ(Parts(flame)[0]->speed, 5) << "the middle variant's change";
    EXPECT_EQ(Parts(flame)[0]->count, 9) << "its own";
    EXPECT_NE(bright->transform().Find("Hook"), nullptr);
}

TEST_F(VariantTest, APlacedTemplatesChangesUseThePathsOfTheFileThatPlacesIt) {
    // The second round runs while the first shed still exists, so a reference that stuck to the
    // first copy would fail the comparisons.
    for (int copy = 0; copy < 2; ++copy) {
        GameObject* shed = Spawn("Prefabs/Variants/Shed");
        ASSERT_NE(shed, nullptr);
        GameObject& lamp = At(*shed, "Lamp");
        // The label is still the lantern's although its target was changed: a change to one field
        // leaves its neighbours alone.
        EXPECT_EQ(Linker(lamp), std::make_pair(std::string("lantern"), &At(*shed, "Post")))
            << "a change written in the shed names the shed's objects";
        EXPECT_EQ(Parts(lamp)[0]->watched[0].Get(), &At(lamp, "Glass"))
            << "the lantern's own paths stay its own";
        EXPECT_EQ(Parts(lamp)[0]->watched[1].Get(), &lamp);
        EXPECT_EQ(Linker(At(lamp, "Chain")).second, &At(lamp, "Glass"))
            << "an added child names from the shed";
        EXPECT_EQ(lamp.transform().localPosition(), Vec3(0, 2, 0));
    }
}

TEST_F(VariantTest, APlacementInASceneChangesFieldsWithScenePaths) {
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Placements"));
    GameObject* porch = engine->FindObjectByPath("Porch");
    ASSERT_NE(porch, nullptr);
    // The target was changed to an object elsewhere in the scene, so it can't be resolved from the
    // lantern's own root.
    EXPECT_EQ(Linker(*porch),
              std::make_pair(std::string("lantern"), engine->FindObjectByPath("Door")));
    EXPECT_EQ(Parts(At(*porch, "Glass/Flame"))[0]->speed, 8);
    EXPECT_EQ(Parts(*porch)[0]->watched[0].Get(), &At(*porch, "Glass"));
    // The scene holds two lanterns that each have a Glass, and the added sign has to find the one
    // on its own porch.
    EXPECT_EQ(Linker(At(*porch, "Sign")).second, &At(*porch, "Glass"));
    GameObject* plain = engine->FindObjectByPath("Plain");
    ASSERT_NE(plain, nullptr);
    // Porch has 8 here and Plain has 1, so the change stayed with its placement and did not reach
    // the shared template.
    EXPECT_EQ(Parts(At(*plain, "Glass/Flame"))[0]->speed, 1)
        << "another placement keeps the template's values";
    EXPECT_EQ(Linker(*plain).second, &At(*plain, "Glass/Flame"));
}

TEST_F(VariantTest, CopiesAreBuiltFromTheDecodedDefinitionWithoutReadingJsonAgain) {
    auto def = engine->templates().Load("Prefabs/Variants/BrightBlueLantern");
    ASSERT_NE(def, nullptr);
    // Taken after the load, which is allowed to read JSON; from this point on the number must not
    // move.
    const int readsWhenParsed = CountedValue::reads;
    std::vector<GameObject*> copies;
    for (int i = 0; i < 3; ++i) copies.push_back(engine->templates().Instantiate(*def));
    EXPECT_EQ(CountedValue::reads, readsWhenParsed) << "a copy read JSON";
    // Every field of every copy reads back as the definition says.
    const ComponentDef& first = def->root.components[0];
    for (GameObject* copy : copies) {
        VariantPart* part = Parts(*copy)[0];
        // The member starts at 0, so 11 proves that the decoded value reached the copy without its
        // codec being called again.
        EXPECT_EQ(part->counted.value, 11);
        for (const FieldSetting& s : first.fields) {
            if (s.field->kind == FieldKind::List)
                continue;  // references: resolved per copy, checked above
            // A fresh component receives the same decoded value and serves as the yardstick, so
            // the test needs no list of expected values.
            std::unique_ptr<Component> expected = first.type->create();
            // Work that a field puts off until later would go into this list. It is not run, which
            // is fine for the plain values compared here.
            std::vector<std::function<void()>> none;
            FieldContext ctx;
            ctx.deferred = &none;
            s.field->apply(*expected, *s.value, ctx);
            // Comparing the two as JSON works for fields of any type, including the material.
            EXPECT_EQ(s.field->read(*part), s.field->read(*expected)) << s.field->name;
        }
    }
    // Each copy owns its values: changing one changes no other copy and not the definition.
    Parts(*copies[0])[0]->material.color = Color(0, 1, 0, 1);
    // Clearing the list as well shows that containers are not shared: the copy made afterwards
    // must still have both entries.
    Parts(*copies[0])[0]->watched.clear();
    // Built after the edits above, so it shows whether the definition itself was changed, while
    // the second copy shows whether the copies share storage.
    GameObject* later = engine->templates().Instantiate(*def);
    EXPECT_EQ(Parts(*copies[1])[0]->material.color, Color(0, 0, 1, 1));
    EXPECT_EQ(Parts(*later)[0]->material.color, Color(0, 0, 1, 1));
    EXPECT_EQ(Parts(*later)[0]->watched.size(), 2u);
}

}  // namespace
}  // namespace vm::test
