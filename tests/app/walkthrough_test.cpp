#include "app/walkthrough.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/text.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

using Json = nlohmann::json;

TEST(Walkthrough, StepsAreReadAndMistakesNamed) {
    std::string error;
    auto w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level3", "steps": [
        {"switch": "Piere"}, {"walk_to": [4, 12], "within": 0.8}, {"steer": [0, 1]}, {"jump": true},
        {"hold": "second", "seconds": 1.2}, {"tap_world": [1, 0, 9]}, {"wait": 2}, {"close_help": true}]})"),
                                   error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->scene, "Level3");
    ASSERT_EQ(w->steps.size(), 8u);
    EXPECT_EQ(w->steps[0].hero, HeroName::PiereTheBlacksmith);
    EXPECT_EQ(w->steps[1].target, Vec2(4, 12));
    EXPECT_FLOAT_EQ(w->steps[1].within, 0.8f);
    EXPECT_TRUE(w->steps[4].second);
    EXPECT_FLOAT_EQ(w->steps[4].seconds, 1.2f);
    EXPECT_EQ(w->steps[5].point, Vec3(1, 0, 9));

    const std::pair<const char*, const char*> bad[] = {
        {R"({"steps": []})", "scene"},
        {R"({"scene": "Level1", "steps": [{"walk_to": [1]}]})",
         "/steps/0/walk_to: expected [x, z]"},
        {R"({"scene": "Level1", "steps": [{"jump": true}, {"switch": "Bob"}]})", "/steps/1/switch"},
        {R"({"scene": "Level1", "steps": [{"fly": true}]})", "/steps/0: unknown step"},
        // Values of the wrong kind are named like any content, never thrown.
        {R"({"scene": "Level1", "steps": [{"tap_world": [1, "up", 3]}]})", "/steps/0/tap_world/1"},
        {R"({"scene": "Level1", "steps": [{"walk_to": [1, 2], "within": "near"}]})",
         "/steps/0/within: expected a number"},
        {R"({"scene": "Level1", "steps": [{"wait": -1}]})", "/steps/0/wait"},
        {R"({"scene": "Level1", "steps": [{"hold": "first", "seconds": 1e39}]})",
         "/steps/0/seconds"},
        {R"({"scene": 5, "steps": []})", "/scene: expected a string"},
    };
    for (const auto& [text, says] : bad) {
        error.clear();
        EXPECT_FALSE(app::ParseWalkthrough(Json::parse(text), error)) << text;
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
}

TEST(Walkthrough, ADamagedFileNamesTheFileAndThePlace) {
    const auto file = std::filesystem::temp_directory_path() / "vm-damaged-walkthrough.json";
    const std::pair<const char*, const char*> damaged[] = {
        {"{\"scene\": \"Level1\",\n \"steps\": [{\"wait\": 1e400}]}", ": not valid JSON at line 2"},
        {"{\"scene\": \"Level1\", \"steps\": [{\"switch\": \"N\xffra\"}]}",
         ": not valid JSON at line 1"},
        {R"({"scene": "Level1", "steps": {"wait": 1}})", ": /steps: expected a list"},
    };
    for (const auto& [text, says] : damaged) {
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(app::ReadWalkthrough(file, error)) << text;
        EXPECT_EQ(error.find(file.string() + says), 0u) << error;
    }
    std::filesystem::remove(file);
}

TEST(Walkthrough, ABotThatCannotGetThroughSaysWhereItStuck) {
    Engine engine(TestOptions());
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Level1"));
    std::string error;
    // Far off the level's floor: she walks off the edge and never arrives.
    auto w = app::ParseWalkthrough(
        Json::parse(R"({"scene": "Level1", "steps": [{"wait": 0.2}, {"walk_to": [0, -400]}]})"),
        error);
    ASSERT_TRUE(w) << error;
    const app::WalkthroughResult r = app::PlayWalkthrough(engine, *w, 20);
    EXPECT_NE(r.outcome, "win");
    EXPECT_FALSE(r.reason.empty());
}

// Every walkthrough the game ships must win its level through the real program.
TEST(Walkthrough, EveryShippedWalkthroughWins) {
    Resources resources({DefaultAssetRoot()});
    const auto names = resources.List("Walkthroughs");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        const auto file = resources.Locate(name).file;
        const std::string command = Concat(VASSENMOOR_EXECUTABLE, " --walkthrough ", file.string(),
                                           " --expect win --max-seconds 180 2>/dev/null");
        EXPECT_EQ(std::system(command.c_str()), 0) << name << " did not win";
    }
}

}  // namespace
}  // namespace vm::test
