/*
 * Puts questions to the page probe as JSON text and checks its JSON answers about objects of the
 * running scene. A question picks objects by path or by name; a readable one gets ok and a list of
 * objects, which may be empty, and an unreadable one gets an error text. The probe is built anew
 * for each question, so an answer depends on the engine's state alone.
 */
#include "platform/web/page_probe.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/scene/template_library.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

class PageProbeTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->input().screenSize = {800, 600};
        ASSERT_NE(Instantiate(Prefab{"render/Hud"}), nullptr);
        engine->Step();
    }
    // The parse throws on malformed text, so even the answer to a broken question has to be valid
    // JSON.
    nlohmann::json Ask(const std::string& question) {
        return nlohmann::json::parse(PageProbe(*engine).Answer(question));
    }
};

TEST_F(PageProbeTest, NamesAnElementWithItsPathWhereAFingerMeetsItAndWhatItSays) {
    const auto answer = Ask(R"({"path": "Hud/Stick"})");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_EQ(answer["screenSize"], nlohmann::json({800, 600}));
    EXPECT_EQ(answer["timeScale"], 1);
    // Asserted before element 0 is read, since indexing past the end of a const JSON array is
    // undefined.
    ASSERT_EQ(answer["objects"].size(), 1u);
    const auto& stick = answer["objects"][0];
    EXPECT_EQ(stick["path"], "Hud/Stick");
    EXPECT_TRUE(stick["active"]);
    // The UI system gives the expected point, so the probe must agree with the place where Act
    // would press.
    const auto centre =
        engine->GetSystem<UiSystem>()->ScreenCenterOf(*engine->FindObjectByPath("Hud/Stick"));
    ASSERT_TRUE(centre);
    EXPECT_EQ(stick["screen"], nlohmann::json({centre->x, centre->y}));
    // An element that says nothing has no text key at all, rather than an empty string.
    EXPECT_FALSE(stick.contains("text"));

    const auto label = Ask(R"({"path": "Hud/Frame/Label"})");
    ASSERT_EQ(label["objects"].size(), 1u) << label.dump();
    // Cyrillic letters show that text beyond ASCII comes through the JSON intact.
    EXPECT_EQ(label["objects"][0]["text"], "Привет");
}

TEST_F(PageProbeTest, AnInactiveElementShowsNoScreenPlaceAndAWorldObjectItsPosition) {
    // A search by name reaches inactive objects, and the answer still gives the full path.
    const auto hidden = Ask(R"({"name": "Hidden"})");
    ASSERT_EQ(hidden["objects"].size(), 1u) << hidden.dump();
    EXPECT_EQ(hidden["objects"][0]["path"], "Hud/Frame/Hidden");
    EXPECT_FALSE(hidden["objects"][0]["active"]);
    EXPECT_TRUE(hidden["objects"][0]["screen"].is_null());

    GameObject* box = engine->CreateGameObject("Box");
    box->transform().SetPosition({1.5f, 2, -3});
    const auto world = Ask(R"({"path": "Box"})");
    ASSERT_EQ(world["objects"].size(), 1u) << world.dump();
    // These values are exact in binary, so they can be compared for equality; the JSON library
    // treats 2 and 2.0 as equal.
    EXPECT_EQ(world["objects"][0]["position"], nlohmann::json({1.5, 2, -3}));
    EXPECT_TRUE(world["objects"][0]["screen"].is_null());
}

TEST_F(PageProbeTest, AnswersEveryQuestionItCannotReadWithAnErrorAndChangesNothing) {
    const size_t before = engine->objects().size();
    struct Case {
        const char* question;
        const char* says;
    };
    // In order: broken syntax, a path of the wrong type, an object with neither path nor name, and
    // valid JSON that is no object.
    const Case cases[] = {
        {"{not json", "not JSON"},
        {R"({"path": 7})", "expected {\"path\""},
        {R"({"set": {"active": false}})", "expected {\"path\""},
        {"[]", "expected {\"path\""},
    };
    for (const Case& c : cases) {
        const auto answer = Ask(c.question);
        EXPECT_FALSE(answer["ok"]) << c.question;
        EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos)
            << c.question << " -> " << answer.dump();
    }
    // A path that leads nowhere is a question answered: nothing is there.
    const auto missing = Ask(R"({"path": "Hud/NoSuchThing"})");
    EXPECT_TRUE(missing["ok"]);
    EXPECT_TRUE(missing["objects"].empty());
    EXPECT_EQ(engine->objects().size(), before);
}

}  // namespace
}  // namespace vm::test
