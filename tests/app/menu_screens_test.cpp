// Picture checks of the scenes around the levels at every screen shape a player
// may bring, in both languages: the logo, the intro, the title, the level map, fresh
// and with progress, the upgrade screen, both shops and the rewarded video card. Every button lies
// on the screen, clear of the others. The pictures are kept in build/screens/ for people to look
// at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/option_panel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "progress/saved_progress.h"
#include "support/picture.h"
#include "support/picture_engine.h"
#include "support/screen_check.h"
#include "support/screen_shapes.h"
#include "support/ui_press.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// One instance covers one pairing of screen shape and language. SetUp builds the engine at that
// size, a test sets the preferences it needs, Open loads a scene, and Check photographs and
// measures whatever is showing at that moment. Check steps no frames before the shot, so a test
// must step the engine itself after a press or a change.
class MenuScreensTest : public ::testing::TestWithParam<ShapeCase> {
  protected:
    void SetUp() override {
        size = {static_cast<float>(GetParam().shape.width),
                static_cast<float>(GetParam().shape.height)};
        engine = PictureEngine(size, GetParam().language);
        // Succeeds when the folder is already there, so every case can call it.
        fs::create_directories(VASSENMOOR_SCREENS_DIR);
    }
    // Loads the scene at once and then runs some frames so that it can set itself up; scenes that
    // need longer pass a higher count. The ASSERT ends only this helper, not the test that called
    // it.
    void Open(const std::string& scene, int frames = 3) {
        ASSERT_TRUE(engine->scenes().LoadSceneNow(scene)) << scene;
        engine->StepFrames(frames);
    }
    /// Shoots the screen and checks that every button fits.
    Picture Check(const std::string& screen, const std::vector<std::string>& required) {
        const ShapeCase& c = GetParam();
        // Shape, language and screen all go into the name, as in "menu-", shape, "-", language,
        // "-shop.png", so that no case overwrites another's picture. A screen name used twice
        // within one case would.
        const fs::path file = fs::path(VASSENMOOR_SCREENS_DIR) /
                              Concat("menu-", c.shape.name, "-", c.language, "-", screen, ".png");
        const Picture picture = Shoot(*engine, file);
        EXPECT_EQ(picture.width, c.shape.width);
        ExpectButtonsFit(*engine, size, required,
                         Concat(screen, " at ", c.shape.name, " (", c.language, ")"));
        return picture;
    }

    std::unique_ptr<Engine> engine;
    // The shape's pixel size as floats, used both to build the engine and to judge whether the
    // buttons fit.
    Vec2 size{0};
};

TEST_P(MenuScreensTest, LogoIntroAndTitle) {
    Open("LogoScene", 20);
    // The logo has no button to require, so more than three distinct colours serve as the sign
    // that something was drawn.
    EXPECT_GT(Check("logo", {}).DistinctColours(), 3u);
    Open("IntroScene");
    Check("intro", {"Canvas/Skip", "Canvas/DontShow"});
    Open("MainScene");
    Check("title", {"Canvas/PlayButton"});
}

TEST_P(MenuScreensTest, TheLevelMapFreshAndWithProgress) {
    Open("MapScene", 10);
    // The map's help has not been marked as seen yet, so its window is up and its close button is
    // required.
    Check("map-fresh", {"HelpCanvas/HelpPanel/Window/CloseButton"});

    // The help is marked as seen and the progress written before the scene is opened again, so
    // that the new load starts from these values.
    engine->prefs().SetInt(SavedProgress::HelpKey(HelpType::Map), 1);
    engine->prefs().SetInt(PrefKeys::CompletedLevel, 12);
    engine->prefs().SetInt(PrefKeys::CurrentLevel, 12);
    Open("MapScene", 10);
    const Picture map =
        Check("map-progress", {"MapCanvas/LoadLevelPanel/LoadButton", "MapCanvas/UpgradeButton"});
    EXPECT_GT(map.DistinctColours(), 20u) << "the map is a place, not a blank screen";
    // The panel is switched on directly instead of being reached through play, and the step after
    // it gives it a frame before the shot.
    engine->FindObjectByPath("MapCanvas/SkipPanel")->SetActive(true);
    engine->Step();
    Check("map-skip",
          {"MapCanvas/SkipPanel/Window/PayButton", "MapCanvas/SkipPanel/Window/CloseButton"});
}

TEST_P(MenuScreensTest, TheUpgradeScreenWithEachHero) {
    engine->prefs().SetInt(SavedProgress::HelpKey(HelpType::Upgrade), 1);
    engine->prefs().SetInt(PrefKeys::CompletedLevel, 3);
    Open("UpgradeScene", 5);
    const std::vector<std::string> screen = {"UpgradeCanvas/TurnLeft",
                                             "UpgradeCanvas/TurnRight",
                                             "UpgradeCanvas/BackButton",
                                             "UpgradeCanvas/Cart",
                                             "UpgradeCanvas/UpgradePanel/Health",
                                             "UpgradeCanvas/UpgradePanel/Energy",
                                             "UpgradeCanvas/UpgradePanel/Action"};
    // Selecting an upgrade brings up the details with the buy button, which is why withDetails
    // asks for one button more than screen.
    PressElement(*engine, "UpgradeCanvas/UpgradePanel/Health");
    engine->Step();
    std::vector<std::string> withDetails = screen;
    withDetails.push_back("UpgradeCanvas/InformationalPanel/UpgradeOn/BuyButton");
    // Each round shoots first and turns afterwards, so the first picture is of the hero shown on
    // opening. The names only label the pictures and must follow the order in which TurnRight
    // brings the heroes round.
    for (const char* hero : {"nora", "piere", "lamlin"}) {
        Check(Concat("upgrade-", hero), withDetails);
        PressElement(*engine, "UpgradeCanvas/TurnRight");
        // Lets the turn finish before the next shot. The turn after the last hero is not
        // photographed.
        engine->StepSeconds(1.5);
    }
}

TEST_P(MenuScreensTest, TheCartShopAndItsWindow) {
    // Both helps are marked as seen, since the cart leads from the upgrade screen into the shop
    // and either help could cover the buttons.
    engine->prefs().SetInt(SavedProgress::HelpKey(HelpType::Upgrade), 1);
    engine->prefs().SetInt(SavedProgress::HelpKey(HelpType::Shop), 1);
    engine->prefs().SetInt(PrefKeys::Gears, 2);
    Open("UpgradeScene", 5);
    PressElement(*engine, "UpgradeCanvas/Cart");
    engine->Step();
    const std::string items = "ShopCanvas/ShopPanel/Window/Items/";
    Check("shop", {items + "Health", items + "Alieonor", items + "Piere", items + "Lambert",
                   "ShopCanvas/ShopPanel/Window/Close"});
    // Pressing an item opens the window that asks for confirmation; nothing is bought here.
    PressElement(*engine, items + "Piere");
    engine->Step();
    const std::string window = "ShopCanvas/ShopPanel/BuyAcceptancePanel/Window/";
    Check("shop-buy", {window + "Buy", window + "Close"});
}

// The level's shop on the pause panel and after a death, its window and the video card.
TEST_P(MenuScreensTest, TheLevelShopAndTheVideoCard) {
    engine->prefs().SetInt(SavedProgress::HelpKey(HelpType::FirstHelp), 1);
    Open("Level1", 5);
    PressElement(*engine, "PanelsCanvas/PauseButton");
    engine->StepFrames(30);
    const std::string panel = "PanelsCanvas/Panels/OptionPanel/";
    const std::string pause = panel + "PauseRepresentation/";
    Check("level-shop", {pause + "Shop/Health", pause + "Shop/Alieonor", pause + "Shop/Piere",
                         pause + "Shop/Lambert", pause + "Shop/Checkpoint", pause + "Continue",
                         pause + "Restart", pause + "Map"});
    // This has to come before the press on Lambert, which opens the same Acceptance panel and
    // would make the check below fail.
    PressElement(*engine, pause + "Shop/Checkpoint");
    engine->Step();
    EXPECT_FALSE(ElementShown(*engine, panel + "Acceptance")) << "nothing recorded to go back to";
    PressElement(*engine, pause + "Shop/Lambert");
    engine->Step();
    const std::string window = panel + "Acceptance/Window/";
    Check("level-shop-buy", {window + "GearButton", window + "VideoButton", window + "Close"});
    PressElement(*engine, window + "VideoButton");
    engine->StepFrames(30);
    Check("video", {"RewardedVideoCanvas/Card/Close"});
    // The card was opened from the window, so it is closed first and the window after it.
    PressElement(*engine, "RewardedVideoCanvas/Card/Close");
    PressElement(*engine, window + "Close");
    engine->Step();

    // The pause panel is closed before the one shown after a death is asked for by its state, so
    // no hero has to die. Instance is used only here, once Level1 has been loaded.
    OptionPanelController::Instance->ClosePanel();
    OptionPanelController::Instance->ActivatePanel(GameState::WaitForCheckpointLoad);
    engine->StepFrames(30);
    const std::string after = panel + "CheckpointRepresentation/";
    // On this panel Checkpoint stands beside the shop instead of inside it, and there is no
    // Continue.
    Check("level-shop-death",
          {after + "Shop/Health", after + "Shop/Alieonor", after + "Shop/Piere",
           after + "Shop/Lambert", after + "Checkpoint", after + "Restart", after + "Map"});
}

// Every TEST_P above runs once for each entry of AllShapeCases, and ShapeCaseName supplies the
// ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuScreensTest, ::testing::ValuesIn(AllShapeCases()),
                         ShapeCaseName);

}  // namespace
}  // namespace vm::test
