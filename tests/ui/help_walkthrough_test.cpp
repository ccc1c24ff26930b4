/*
 * Runs scripted walkthroughs against Level8, whose help screen is already open after the first
 * frame, and checks how an open screen affects the state report and the run. The fixture builds a
 * fresh engine for each test; a test then closes the screen directly or passes JSON steps to Play,
 * and reads the outcome from the result's reason text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/state_report.h"
#include "app/walkthrough.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "ui/help_manager.h"

namespace vm::test {
namespace {

class HelpWalkthroughTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "help");
        engine = std::make_unique<Engine>(options);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level8"));
        engine->Step();
    }
    void TearDown() override { engine.reset(); }
    app::WalkthroughResult Play(const char* steps, double seconds = 3) {
        // The steps are the text of a JSON array, spliced into a Level8 document. EXPECT_TRUE does
        // not stop the function, so a rejected script falls through to a default result instead of
        // dereferencing an empty one.
        std::string error;
        auto w = app::ParseWalkthrough(
            nlohmann::json::parse(Concat(R"({"scene": "Level8", "steps": )", steps, "}")), error);
        EXPECT_TRUE(w) << error;
        return w ? app::PlayWalkthrough(*engine, *w, seconds) : app::WalkthroughResult{};
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(HelpWalkthroughTest, TheStateReportListsAnOpenHelpScreen) {
    EXPECT_EQ(app::ReportState(*engine)["openPanels"], nlohmann::json::array({"help"}));
    HelpManager::Instance->CloseHelpPanel();
    EXPECT_EQ(app::ReportState(*engine)["openPanels"], nlohmann::json::array());
}

TEST_F(HelpWalkthroughTest, CloseHelpPressesTheCloseButtonAndTheLevelGoesOn) {
    const app::WalkthroughResult r = Play(R"([{"close_help": true}, {"wait": 0.5}])");
    EXPECT_FALSE(HelpManager::Instance->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(r.reason.find("stuck"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("with every step done"), std::string::npos) << r.reason;
    EXPECT_GE(r.seconds, 0.5);
}

TEST_F(HelpWalkthroughTest, AHelpScreenLeftOpenStopsTheBotInsteadOfWaitingForever) {
    const app::WalkthroughResult r = Play(R"([{"wait": 0.5}])");
    // The only step is reported as step 1, so counting starts at one, and the reason must also
    // name the close_help step that the script lacks.
    EXPECT_NE(r.reason.find("stuck at step 1"), std::string::npos) << r.reason;
    EXPECT_NE(r.reason.find("close_help"), std::string::npos) << r.reason;
}

TEST_F(HelpWalkthroughTest, CloseHelpWithNothingOpenSaysSo) {
    HelpManager::Instance->CloseHelpPanel();
    const app::WalkthroughResult r = Play(R"([{"close_help": true}])");
    EXPECT_NE(r.reason.find("no help screen is open"), std::string::npos) << r.reason;
}

}  // namespace
}  // namespace vm::test
