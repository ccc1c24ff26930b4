// Picture checks of the first level: what a player sees at the start, half-way
// and on the win panel. The pictures are kept in build/screens/ for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/walkthrough.h"
#include "core/option_panel_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"
#include "support/picture_engine.h"
#include "ui/first_action_button.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Each test starts with its own engine at 1280x720 and Level1 freshly loaded, so nothing a
// walkthrough changes reaches the next test.
class Level1PicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = PictureEngine({1280, 720});
        // The help screens are checked on their own; here the level is in view.
        engine->prefs().SetInt("FirstHelp", 1);
        engine->prefs().SetInt("Energy", 1);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
        fs::create_directories(VASSENMOOR_SCREENS_DIR);
    }
    Picture Shoot(const char* name) {
        const fs::path file = fs::path(VASSENMOOR_SCREENS_DIR) / name;
        Picture p = vm::test::Shoot(*engine, file);
        EXPECT_EQ(p.width, 1280);
        EXPECT_EQ(p.height, 720);
        // A blank or single-colour frame has very few colours, so more than 40 of them shows that
        // the scene was really drawn.
        EXPECT_GT(p.DistinctColours(), 40u) << name << " is not a real picture";
        return p;
    }
    /// The colour at the centre of a UI element, read from the picture.
    const uint8_t* ColourAt(const Picture& p, GameObject& element, Vec2 offset = Vec2(0)) {
        // A missing centre only records a failure; the code then goes on from (0, 0) so that there
        // is still a pixel to return.
        auto c = engine->GetSystem<UiSystem>()->ScreenCenterOf(element);
        EXPECT_TRUE(c.has_value()) << element.name();
        const Vec2 at = c.value_or(Vec2(0)) + offset;
        // UI positions count up from the bottom and picture rows count down from the top: in a
        // 720-row picture a y of 0 reads row 719.
        return p.At(static_cast<int>(at.x), p.height - 1 - static_cast<int>(at.y));
    }
    app::Walkthrough Solution(size_t steps) {
        std::string error;
        auto w = app::ReadWalkthrough(DefaultAssetRoot() / "Walkthroughs/Level1.json", error);
        EXPECT_TRUE(w) << error;
        // Without help screens the walkthrough's help steps have nothing to close.
        std::erase_if(w->steps, [](const app::WalkthroughStep& s) {
            return s.kind == app::WalkthroughStep::Kind::CloseHelp;
        });
        // The cut comes after the help steps are gone, so `steps` counts only the steps that are
        // left. A number above the length, such as 100 for a shorter solution, keeps the whole
        // walkthrough.
        if (steps < w->steps.size()) w->steps.resize(steps);
        return *w;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(Level1PicturesTest, TheStartShowsTheLevelAndTheHud) {
    engine->StepFrames(40);
    const Picture p = Shoot("level1-start.png");
    GameObject* knob = engine->FindObjectByPath("Canvas/Joystick/Knob");
    ASSERT_NE(knob, nullptr);
    const uint8_t* knobColour = ColourAt(p, *knob);
    // The three channels are added up, so 3 * 170 asks for an average above 170 without demanding
    // a certain hue.
    EXPECT_GT(knobColour[0] + knobColour[1] + knobColour[2], 3 * 170)
        << "the joystick knob is light";
    GameObject& jumpButton = FindObjectOfType<FirstActionButton>()->gameObject();
    const uint8_t* icon = ColourAt(p, jumpButton);
    EXPECT_GT(icon[0] + icon[1] + icon[2], 3 * 200) << "the jump icon is white";
    // Fifty pixels left of the centre is beside the icon but still on the button's disc.
    const uint8_t* disc = ColourAt(p, jumpButton, {-50, 0});
    EXPECT_LT(disc[0] + disc[1] + disc[2], 3 * 120) << "on a dark button";
}

TEST_F(Level1PicturesTest, HalfWayTheCameraHasFollowedNora) {
    // Only the first twelve steps are played, so the run stops on the way and the outcome is not
    // checked.
    app::PlayWalkthrough(*engine, Solution(12), 12);
    const Picture p = Shoot("level1-midway.png");
    EXPECT_GT(engine->FindObjectByPath("Main Camera")->transform().position().z, 20)
        << "the camera followed her";
    (void)p;
}

TEST_F(Level1PicturesTest, TheWinPanelShowsThreeStars) {
    const app::WalkthroughResult r = app::PlayWalkthrough(*engine, Solution(100), 120);
    ASSERT_EQ(r.outcome, "win") << r.reason;
    engine->StepFrames(90);
    const Picture p = Shoot("level1-win.png");
    OptionPanelController* panel = OptionPanelController::Instance;
    ASSERT_NE(panel, nullptr);
    // The count is asserted first because the loop below would pass without checking anything on
    // an empty list.
    ASSERT_EQ(panel->winStars.size(), 3u);
    for (const auto& star : panel->winStars) {
        ASSERT_TRUE(star);
        EXPECT_TRUE(star->activeInHierarchy());
        const uint8_t* c = ColourAt(p, *star.Get());
        // Gold here means strong red, fairly strong green and weaker blue; a white star would fail
        // the blue limit and a grey one the red limit.
        EXPECT_GT(c[0], 170) << "a gold star";
        EXPECT_GT(c[1], 120);
        EXPECT_LT(c[2], 140);
    }
}

}  // namespace
}  // namespace vm::test
