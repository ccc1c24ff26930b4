/*
 * Walks the menu scenes in the order a player meets them, logo, intro, title and map, pressing
 * buttons or keys and waiting for the next scene to become active. Tests of what is remembered
 * call StartGame, which replaces the engine but keeps the data folder, so saved preferences link
 * the runs.
 */
#include <gtest/gtest.h>

#include "core/dont_show_button.h"
#include "core/logo_scene.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "progress/menu_flow_fixture.h"

namespace vm::test {
namespace {

TEST_F(MenuFlowTest, TheGameStartsAtTheLogo) {
    auto settings = engine->resources().LoadJson("Settings/Game");
    ASSERT_TRUE(settings);
    EXPECT_EQ((*settings)["firstScene"], "LogoScene");
}

TEST_F(MenuFlowTest, AFreshStartShowsLogoIntroTitleAndMap) {
    Open("LogoScene");
    ASSERT_TRUE(WaitForScene("IntroScene"));
    EXPECT_TRUE(Shown("Canvas/Story/English"));
    EXPECT_FALSE(Shown("Canvas/Story/Russian"));
    EXPECT_FALSE(Shown("Canvas/DontShow/Box/Tick"));
    Click("Canvas/Skip");
    EXPECT_TRUE(Shown("Canvas/Stub"));
    ASSERT_TRUE(WaitForScene("MainScene"));
    EXPECT_FALSE(Shown("Canvas/LoadingPanel"));
    Click("Canvas/PlayButton");
    EXPECT_TRUE(Shown("Canvas/LoadingPanel"));
    ASSERT_TRUE(WaitForScene("MapScene"));
}

TEST_F(MenuFlowTest, EnterPassesTheIntroAndTheTitle) {
    Open("IntroScene");
    // One key stroke over two frames, so that the scene sees the key go down before it comes up.
    // WaitForScene runs a frame of the new scene before returning, so the title has started when
    // the second stroke arrives.
    const auto press = [&](KeyCode key) {
        InputEvent down{InputEvent::Type::KeyDown};
        down.key = key;
        InputEvent up{InputEvent::Type::KeyUp};
        up.key = key;
        engine->input().Queue(down);
        engine->Step();
        engine->input().Queue(up);
        engine->Step();
    };
    press(KeyCode::Return);
    ASSERT_TRUE(WaitForScene("MainScene"));
    press(KeyCode::Return);
    ASSERT_TRUE(WaitForScene("MapScene"));
}

TEST_F(MenuFlowTest, TheLogoStaysUntilItHasFadedOut) {
    Open("LogoScene");
    const LogoScene* logo = FindObjectOfType<LogoScene>();
    ASSERT_NE(logo, nullptr);
    // The intro is ready long before the logo has gone.
    engine->StepFrames(30);
    // A progress of 0.9 here means a load that is ready but not yet let in: the logo scene is
    // still active and its image still has some alpha left.
    ASSERT_TRUE(logo->async);
    EXPECT_FLOAT_EQ(logo->async->progress, 0.9f);
    EXPECT_EQ(engine->scenes().activeSceneName(), "LogoScene");
    EXPECT_GT(logo->logoImage->color.a, 0);
    ASSERT_TRUE(WaitForScene("IntroScene"));
}

TEST_F(MenuFlowTest, TheDontShowToggleSkipsTheIntroOnTheNextStart) {
    Open("IntroScene");
    Click("Canvas/DontShow");
    EXPECT_EQ(Pref(PrefKeys::IntroStatus), 1);
    EXPECT_TRUE(Shown("Canvas/DontShow/Box/Tick"));

    StartGame();
    Open("LogoScene");
    ASSERT_TRUE(WaitForScene("MainScene"));
}

TEST_F(MenuFlowTest, TwoPressesOfTheToggleChangeNothing) {
    Open("IntroScene");
    Click("Canvas/DontShow");
    Click("Canvas/DontShow");
    EXPECT_EQ(Pref(PrefKeys::IntroStatus), 0);
    EXPECT_FALSE(Shown("Canvas/DontShow/Box/Tick"));

    StartGame();
    Open("LogoScene");
    ASSERT_TRUE(WaitForScene("IntroScene"));
}

TEST_F(MenuFlowTest, TheIntroTellsItsStoryInRussianOnARussianDevice) {
    // SetUp has already started the game in English, so it takes a second start to change the
    // language before the scene opens.
    StartGame("ru");
    Open("IntroScene");
    EXPECT_TRUE(Shown("Canvas/Story/Russian"));
    EXPECT_FALSE(Shown("Canvas/Story/English"));
}

TEST_F(MenuFlowTest, TheFirstVisitOfTheMapGivesTheStartingGiftsOnce) {
    SetPref(PrefKeys::Gears, 40);  // whatever was there, the first visit sets 5
    Open("MapScene");
    EXPECT_EQ(Pref(PrefKeys::Gears), 5);
    EXPECT_EQ(Pref(PrefKeys::HealAmmount), 3);
    EXPECT_EQ(Pref(PrefKeys::AlieonorsRenewer), 2);
    EXPECT_EQ(Pref(PrefKeys::PiereRenewer), 2);
    EXPECT_EQ(Pref(PrefKeys::LambertRenewer), 2);

    // Spent in a level, then back on the map, then another start of the game.
    SetPref(PrefKeys::Gears, 1);
    // Spending the heals down to 0 would also expose a gift that is repeated whenever the stock is
    // empty.
    SetPref(PrefKeys::HealAmmount, 0);
    Open("MapScene");
    StartGame();
    Open("MapScene");
    EXPECT_EQ(Pref(PrefKeys::Gears), 1);
    EXPECT_EQ(Pref(PrefKeys::HealAmmount), 0);
    // Untouched since the gift, so it would read 4 if a later visit had added 2 more.
    EXPECT_EQ(Pref(PrefKeys::PiereRenewer), 2);
}

}  // namespace
}  // namespace vm::test
