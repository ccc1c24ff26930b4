/*
 * Checks how component fields travel between JSON and C++ through the reflection registry. Test
 * components register their fields, a JSON entry is parsed into a template, the template is
 * instantiated, and fields of the live component are read back as JSON. Parsing is where bad
 * values are rejected, so a failed build yields a message and no object. Two tables cover accepted
 * and rejected forms; the remaining tests cover accessor fields and inheritance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm::test {
namespace {

enum class Mood { Calm, Angry, Sleepy };

}  // namespace
}  // namespace vm::test

// Stands outside the namespaces and so names the enum in full. The names follow the order of the
// enumerators: 1 reads back as "Angry", and 3 is rejected as out of range.
VM_ENUM_NAMES(vm::test::Mood, "Calm", "Angry", "Sleepy")

namespace vm::test {
namespace {

// Holds one member for each kind of value the tables exercise, including references to an object
// and to a component, and lists of numbers and of references.
class FieldBox : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Mood mood = Mood::Calm;
    Vec2 size{0};
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    LayerMask mask;
    Ref<GameObject> target;
    Ref<FieldBox> peer;
    std::vector<int> steps;
    std::vector<Ref<GameObject>> crowd;
    // The strings are the keys used in JSON and in FindField, so the tables below must spell them
    // the same way. Add returns the list, which allows chaining.
    static void Reflect(FieldList<FieldBox>& f) {
        f.Add("flag", &FieldBox::flag)
            .Add("count", &FieldBox::count)
            .Add("speed", &FieldBox::speed);
        f.Add("text", &FieldBox::text).Add("mood", &FieldBox::mood).Add("size", &FieldBox::size);
        f.Add("offset", &FieldBox::offset)
            .Add("turn", &FieldBox::turn)
            .Add("tint", &FieldBox::tint);
        f.Add("mask", &FieldBox::mask)
            .Add("target", &FieldBox::target)
            .Add("peer", &FieldBox::peer);
        f.Add("steps", &FieldBox::steps).Add("crowd", &FieldBox::crowd);
    }
};
VM_REGISTER_COMPONENT(FieldBox, Component)

// A subclass keeps its base's fields and answers to the base's name.
class LoudBox : public FieldBox {
  public:
    int volume = 0;
    // Lists its own field only; those of FieldBox come in through the base named in the
    // registration.
    static void Reflect(FieldList<LoudBox>& f) { f.Add("volume", &LoudBox::volume); }
};
VM_REGISTER_COMPONENT(LoudBox, FieldBox)

// A value kept in a form of its own, reached through accessors only.
class GaugeBox : public Component {
  public:
    float level() const { return tenths_ / 10.0f; }
    void SetLevel(float v) {
        // Cuts off after one decimal: 2.34 becomes 23 and reads back as 2.3. The loss is what lets
        // a test tell the live value from the written one.
        tenths_ = static_cast<int>(v * 10);
        // Counts calls, so a test can prove that configuration went through the setter, and just
        // once.
        ++writes;
    }
    Vec3 reading() const { return {level(), 0, 0}; }
    int writes = 0;
    static void Reflect(FieldList<GaugeBox>& f) {
        f.Add("level", &GaugeBox::level, &GaugeBox::SetLevel);
        // Has no setter, so a template that tries to set it is refused at parse time.
        f.AddReadOnly("reading", &GaugeBox::reading);
    }

  private:
    int tenths_ = 0;
};
VM_REGISTER_COMPONENT(GaugeBox, Component)

class RegistryTest : public CoreTest {
  protected:
    /// Builds one object with a FieldBox configured by `fields`; null on a content error.
    FieldBox* Build(nlohmann::json fields, std::string* error = nullptr) {
        // The argument is a copy, so adding the type does not alter the caller's JSON.
        fields["type"] = "FieldBox";
        // The box gets a child "Other" with a FieldBox of its own, so that a reference to "Other"
        // can resolve both as an object and as a component. The configured component is the first
        // in its list, hence "/components/0/" in error paths.
        const nlohmann::json entry = {
            {"name", "Box"},
            {"components", {fields}},
            {"children", {{{"name", "Other"}, {"components", {{{"type", "FieldBox"}}}}}}}};
        TemplateDef def;
        def.file = "inline.json";
        std::string parseError;
        // Errors surface here, before anything is instantiated, so a rejected value leaves no
        // half-configured object in the engine.
        if (!engine->templates().ParseObject(entry, def.file, "", def.root, parseError)) {
            if (error) *error = parseError;
            return nullptr;
        }
        return engine->templates().Instantiate(def)->GetComponent<FieldBox>();
    }
    static nlohmann::json Read(const Component& c, const char* field) {
        // The result of FindField is used unchecked, so the field must exist on the component's
        // type.
        return c.type()->FindField(field)->read(c);
    }
};

struct GoodValue {
    const char* field;
    nlohmann::json written;
    // Differs from the written value where several input forms share one output form, such as a
    // vector given as a list and read as an object.
    nlohmann::json readBack;
    friend void PrintTo(const GoodValue& c, std::ostream* os) {
        *os << c.field << " " << c.written;
    }
};

class FieldValueTest : public RegistryTest, public ::testing::WithParamInterface<GoodValue> {};

TEST_P(FieldValueTest, ConfiguresTheFieldAndReadsBack) {
    std::string error;
    FieldBox* box = Build({{GetParam().field, GetParam().written}}, &error);
    ASSERT_NE(box, nullptr) << error;
    nlohmann::json got = Read(*box, GetParam().field);
    if (got.is_object()) got.erase("id");  // creation order: not part of the data
    // References inside a list carry ids too, so they are removed item by item before comparing.
    if (got.is_array()) {
        for (auto& item : got) {
            if (item.is_object()) item.erase("id");
        }
    }
    EXPECT_EQ(got, GetParam().readBack);
}

/// "count_Int", "tint_List3": the field and the form of the value written to it.
std::string CaseName(const char* field, const nlohmann::json& written) {
    // The order matters: is_number is also true for integers, so the integer test must come first.
    // That way 3.0 gives "count_Float" and -7 gives "count_Int".
    std::string form = written.is_boolean()          ? "Bool"
                       : written.is_number_integer() ? "Int"
                       : written.is_number()         ? "Float"
                       : written.is_string()         ? "String"
                       : written.is_null()           ? "Null"
                       : written.is_object()         ? "Object"
                                                     : "List";
    // The size tells apart two lists for the same field, such as "tint_List4" and "tint_List3";
    // test names must be unique within a suite.
    if (written.is_structured()) form += std::to_string(written.size());
    return std::string(field) + "_" + form;
}

using J = nlohmann::json;
// A mask given as a list names bit positions, so {0, 9, 15} becomes 1 + 512 + 32768 = 33281, while
// a plain number is the mask itself. Left-out parts take defaults: y is 0 in an offset and alpha
// is 1 in a tint. References are written relative to the object, with "." for itself, and read
// back as full paths: "Other" becomes "Box/Other".
INSTANTIATE_TEST_SUITE_P(
    Registry, FieldValueTest,
    ::testing::Values(GoodValue{"flag", true, true}, GoodValue{"count", -7, -7},
                      GoodValue{"count", 3.0, 3}, GoodValue{"speed", 2.5, 2.5},
                      GoodValue{"speed", 4, 4.0}, GoodValue{"text", "hi", "hi"},
                      GoodValue{"mood", "Sleepy", "Sleepy"}, GoodValue{"mood", 1, "Angry"},
                      GoodValue{"size", J{{"x", 1}, {"y", 2}}, J{{"x", 1}, {"y", 2}}},
                      GoodValue{"offset", J{{"x", 1}, {"z", -2}}, J{{"x", 1}, {"y", 0}, {"z", -2}}},
                      GoodValue{"offset", J{4, 5, 6}, J{{"x", 4}, {"y", 5}, {"z", 6}}},
                      GoodValue{"turn", J{{"y", 90}}, J{{"x", 0}, {"y", 90}, {"z", 0}}},
                      GoodValue{"tint", J{1, 0.5, 0, 0.25}, J{1, 0.5, 0, 0.25}},
                      GoodValue{"tint", J{1, 0, 0}, J{1, 0, 0, 1}},
                      GoodValue{"mask", J{0, 9, 15}, (1 << 9) | (1 << 15) | 1},
                      GoodValue{"mask", 4096, 4096}, GoodValue{"steps", J{1, 2, 3}, J{1, 2, 3}},
                      GoodValue{"target", J{{"ref", "Other"}}, J{{"ref", "Box/Other"}}},
                      GoodValue{"target", nullptr, nullptr},
                      GoodValue{"peer", J{{"ref", "Other"}},
                                J{{"ref", "Box/Other"}, {"component", "FieldBox"}}},
                      GoodValue{"crowd", J{{{"ref", "."}}, {{"ref", "Other"}}},
                                J{{{"ref", "Box"}}, {{"ref", "Box/Other"}}}}),
    [](const ::testing::TestParamInfo<GoodValue>& info) {
        return CaseName(info.param.field, info.param.written);
    });

struct BadValue {
    const char* field;
    nlohmann::json written;
    // Only a fragment is matched, so the rest of the message can be reworded without breaking the
    // table.
    const char* expected;  // a piece of the "expected …" part of the message
    friend void PrintTo(const BadValue& c, std::ostream* os) { *os << c.field << " " << c.written; }
};

class BadFieldValueTest : public RegistryTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(BadFieldValueTest, IsAContentErrorNamingThePlaceAndTheExpectedForm) {
    std::string error;
    EXPECT_EQ(Build({{GetParam().field, GetParam().written}}, &error), nullptr);
    EXPECT_NE(error.find(std::string("/components/0/") + GetParam().field), std::string::npos)
        << error;
    EXPECT_NE(error.find(std::string("expected ")), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The count rows separate two failures: 1.5 is not whole, while 3000000000 and -3e9 are whole but
// outside the range of int. An unknown key such as "w" is an error too, unlike a missing one,
// which an offset accepts.
INSTANTIATE_TEST_SUITE_P(
    Registry, BadFieldValueTest,
    ::testing::Values(
        BadValue{"flag", 1, "true or false"}, BadValue{"count", 1.5, "whole number"},
        BadValue{"count", "3", "whole number"}, BadValue{"count", 2e101, "from -2147483648"},
        BadValue{"count", 3000000000LL, "to 2147483647"},
        BadValue{"count", 9223372036854775807ULL, "whole number from"},
        BadValue{"count", -3e9, "whole number from"}, BadValue{"speed", "fast", "a number"},
        BadValue{"text", J::array(), "a string"},
        BadValue{"mood", "Furious", "one of Calm, Angry, Sleepy"}, BadValue{"mood", 3, "one of"},
        BadValue{"size", J{{"x", "wide"}}, "\"x\""},
        BadValue{"size", J{{"x", 1}, {"w", 2}}, "\"y\""}, BadValue{"offset", J{1, 2}, "\"z\""},
        BadValue{"offset", J{{"x", 1}, {"w", 2}}, "\"z\""}, BadValue{"turn", "north", "Euler"},
        BadValue{"tint", J{1, 0}, "[r, g, b, a]"}, BadValue{"tint", "red", "[r, g, b, a]"},
        BadValue{"mask", J{40}, "layer"}, BadValue{"mask", -1, "layer"},
        BadValue{"target", "Other", "{\"ref\""}, BadValue{"target", J{{"ref", 3}}, "{\"ref\""},
        BadValue{"steps", 3, "a list of"}, BadValue{"steps", J{1, "two"}, "a list of"}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        // The index is needed because several rows share a field and form: 1.5, 2e101 and -3e9
        // would each be named "count_Float".
        return CaseName(info.param.field, info.param.written) + "_" + std::to_string(info.index);
    });

TEST_F(RegistryTest, AccessorFieldsConfigureThroughTheSetterAndReadTheGetter) {
    // Repeats the parse and instantiate path of Build for a GaugeBox, since Build is tied to
    // FieldBox. Null again means a parse error.
    auto parse = [&](const nlohmann::json& gauge, std::string& error) -> GaugeBox* {
        TemplateDef def;
        def.file = "gauge.json";
        const nlohmann::json entry = {{"name", "Gauge"}, {"components", {gauge}}};
        if (!engine->templates().ParseObject(entry, def.file, "", def.root, error)) return nullptr;
        return engine->templates().Instantiate(def)->GetComponent<GaugeBox>();
    };
    std::string error;
    GaugeBox* gauge = parse({{"type", "GaugeBox"}, {"level", 2.34}}, error);
    ASSERT_NE(gauge, nullptr) << error;
    EXPECT_EQ(gauge->writes, 1) << "the copy is configured through the setter";
    const ComponentType& type = *gauge->type();
    EXPECT_FLOAT_EQ(type.FindField("level")->read(*gauge).get<float>(), 2.3f)
        << "reads give the live form, not what was written";
    EXPECT_FALSE(type.FindField("level")->readOnly);
    EXPECT_EQ(type.FindField("reading")->read(*gauge),
              (nlohmann::json{{"x", 2.3f}, {"y", 0}, {"z", 0}}));
    EXPECT_TRUE(type.FindField("reading")->readOnly);

    // The value has the right shape for a vector, so what gets it refused is that the field is
    // read-only.
    EXPECT_EQ(parse({{"type", "GaugeBox"}, {"reading", {{"x", 1}, {"y", 0}, {"z", 0}}}}, error),
              nullptr);
    EXPECT_NE(error.find("/components/0/reading"), std::string::npos) << error;
    EXPECT_NE(error.find("reading can be read, not set"), std::string::npos) << error;
}

TEST_F(RegistryTest, ASubclassHasItsBaseFieldsAndName) {
    const ComponentType* loud = ComponentRegistry::Instance().Find("LoudBox");
    const ComponentType* box = ComponentRegistry::Instance().Find("FieldBox");
    ASSERT_NE(loud, nullptr);
    EXPECT_NE(loud->FindField("volume"), nullptr);
    EXPECT_NE(loud->FindField("speed"), nullptr);
    // Inheritance runs one way: the base must not gain fields from its subclass, just as IsA holds
    // only from LoudBox to FieldBox.
    EXPECT_EQ(box->FindField("volume"), nullptr);
    EXPECT_TRUE(loud->IsA(*box));
    EXPECT_FALSE(box->IsA(*loud));
    GameObject* object = engine->CreateGameObject("Loud");
    // Adds by runtime type, without a template argument; the cast below confirms that the full
    // subclass was built.
    Component* added = object->AddComponent(*loud);
    EXPECT_NE(dynamic_cast<LoudBox*>(added), nullptr);
    // Looking up the base, by name or by C++ type, must return the same subclass instance.
    EXPECT_EQ(object->FindComponentByTypeName("FieldBox"), added);
    EXPECT_EQ(object->GetComponent<FieldBox>(), added);
}

}  // namespace
}  // namespace vm::test
