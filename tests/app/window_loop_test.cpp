// The game in a real window (SDL's off-screen video driver): a player who loses
// stays in the window with the lose panel, a run told what to expect stops there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/app_options.h"
#include "app/state_report.h"
#include "app/window_loop.h"
#include "core/option_panel_controller.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"

namespace vm::test {
namespace {

// One run of the window: name becomes the name of the test, expect is handed to the options and is
// empty for a player, and the flag picks which ending is checked.
struct WindowCase {
    const char* name;
    const char* expect;
    bool playerStaysAfterTheLoss;
};

class WindowLoopTest : public ::testing::TestWithParam<WindowCase> {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        NoteGlDriverOpened();
        engine = std::make_unique<Engine>(TestOptions());
        // Stored before RunWindow is called, so that the level finds these values when it starts.
        engine->prefs().SetInt("FirstHelp", 1);
        engine->prefs().SetInt("Energy", 1);
        options.scene = "Level1";
        options.width = 640;
        options.height = 360;
    }
    void TearDown() override {
        // The engine is destroyed while the video driver variable is still set, and only then is
        // the environment cleaned for later tests.
        engine.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<Engine> engine;
    app::AppOptions options;
};

TEST_P(WindowLoopTest, ALostLevelKeepsTheWindowOnlyForAPerson) {
    const WindowCase& c = GetParam();
    options.expect = c.expect;
    constexpr int kFramesAfterTheLoss = 30;
    int frame = 0;
    // Stays at -1 until the callback sees the loss, then counts the frames from there.
    int framesSinceTheLoss = -1;
    bool loseShown = false;
    const int code = app::RunWindow(
        *engine, options,
        {.sceneReady = nullptr, .afterFrame = [&] {
             if (++frame == 5) {
                 for (Hero* hero : FindObjectsOfType<Hero>()) hero->DecreaseHealth(1000);
             }
             if (framesSinceTheLoss < 0 && app::LevelOutcome(*engine) == "lose")
                 framesSinceTheLoss = 0;
             // The frame that notices the loss is counted too: it sets 0 and raises it to 1 here,
             // so the count reaches 30 after 29 more frames.
             if (framesSinceTheLoss >= 0 && ++framesSinceTheLoss == kFramesAfterTheLoss) {
                 loseShown = OptionPanelController::Instance &&
                             OptionPanelController::IsShown(
                                 OptionPanelController::Instance->loseRepresentation);
                 return false;
             }
             // A stop for a run in which the loss never comes: the loop ends after 20000 frames
             // and the checks below fail instead of the test hanging.
             return frame < 20000;
         }});
    EXPECT_EQ(code, 0);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level1");
    ASSERT_EQ(app::LevelOutcome(*engine), "lose");
    if (c.playerStaysAfterTheLoss) {
        EXPECT_EQ(framesSinceTheLoss, kFramesAfterTheLoss) << "the window stayed open";
        EXPECT_TRUE(loseShown) << "with the lose panel on screen";
    } else {
        // Still -1 means that the loop ended on the outcome before the callback was given a frame
        // with the loss in it.
        EXPECT_EQ(framesSinceTheLoss, -1) << "an expecting run stops on the outcome";
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WindowLoopTest,
                         ::testing::Values(WindowCase{"Player", "", true},
                                           WindowCase{"ExpectingLose", "lose", false}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vm::test
