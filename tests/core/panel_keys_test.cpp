// The keys of a desktop player: Esc pauses and resumes, Esc or Enter closes a
// help screen (which never gets a pause panel stacked on it), nothing steers or
// acts while the game is paused, and J and K are the action buttons in screen order.

#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "core/panel_level_fixture.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "platform/ui/rect_transform.h"
#include "ui/change_hero_button.h"
#include "ui/direction_joystick_script.h"
#include "ui/first_action_button.h"
#include "ui/help_manager.h"
#include "ui/second_action_button.h"

namespace vm::test {
namespace {

class PanelKeysTest : public PanelLevelTest {
  protected:
    // Only queues the event; nothing happens until the engine steps. A key stays down until a
    // second call with down set to false.
    void Key(KeyCode key, bool down = true) {
        engine->input().Queue(
            {down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, 0, {0, 0}, key});
    }
    // Press and release get a frame each, so the game sees the key go down and then up. A tap
    // therefore takes two frames.
    void Tap(KeyCode key) {
        Key(key);
        engine->Step();
        Key(key, false);
        engine->Step();
    }
    bool PauseShown() const { return Shown(std::string(kPanel) + "/PauseRepresentation"); }
    // Scenes without a help manager count as having no open help.
    bool HelpOpen() const { return HelpManager::Instance && HelpManager::Instance->IsOpen(); }
    /// Level 1 with its first help screen open, or closed for good.
    void OpenLevel1(bool withHelp) {
        // The preferences are written before Open because the level reads them while it starts.
        // With FirstHelp at 0 the help opens, with 1 it stays closed.
        engine->prefs().SetInt("FirstHelp", withHelp ? 0 : 1);
        engine->prefs().SetInt("Energy", 1);
        Open("Level1");
        engine->StepFrames(3);
    }
};

TEST_F(PanelKeysTest, EscapeOpensThePauseAndClosesItAgain) {
    OpenLevel1(false);
    Tap(KeyCode::Escape);
    ASSERT_EQ(State(), GameState::Pause);
    EXPECT_TRUE(PauseShown());
    Tap(KeyCode::Escape);
    // 20 frames are a third of a second, longer than the quarter second the panel takes to close.
    engine->StepFrames(20);  // the panel's closing animation
    EXPECT_EQ(State(), GameState::Active);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(Time::timeScale(), 1);
    // A third press pauses again: the closing left nothing behind.
    Tap(KeyCode::Escape);
    engine->StepFrames(20);
    EXPECT_TRUE(PauseShown());
}

TEST_F(PanelKeysTest, EscapeOrEnterClosesTheHelpWithoutAPauseOnTop) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return}) {
        // The level is opened again for each key, with FirstHelp put back to 0, so both keys meet
        // an open help.
        OpenLevel1(true);
        ASSERT_TRUE(HelpOpen());
        Tap(key);
        EXPECT_FALSE(HelpOpen()) << static_cast<int>(key);
        EXPECT_FALSE(PauseShown()) << static_cast<int>(key);
        EXPECT_EQ(State(), GameState::Active) << static_cast<int>(key);
        EXPECT_EQ(Time::timeScale(), 1) << static_cast<int>(key);
    }
}

// The map and the upgrade screen open a help of their own on a first visit.
TEST_F(PanelKeysTest, EscapeOrEnterClosesTheHelpOfTheMapAndTheUpgradeScreen) {
    for (const char* scene : {"MapScene", "UpgradeScene"}) {
        for (KeyCode key : {KeyCode::Escape, KeyCode::Return}) {
            SCOPED_TRACE(std::string(scene) + (key == KeyCode::Return ? " Enter" : " Esc"));
            Open(scene);
            engine->StepFrames(3);
            ASSERT_TRUE(HelpOpen());
            Tap(key);
            EXPECT_FALSE(HelpOpen());
            EXPECT_EQ(Time::timeScale(), 1);
        }
    }
}

TEST_F(PanelKeysTest, AWindowThatLosesTheFocusUnderAHelpKeepsTheHelpAlone) {
    OpenLevel1(true);
    // Stands in for the window losing the focus, which pauses a level when no help is open.
    engine->GetSystem<RenderSystem>()->focusChanged.Invoke(false);
    engine->StepFrames(2);
    EXPECT_TRUE(HelpOpen());
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(State(), GameState::Active);
}

TEST_F(PanelKeysTest, EscapeClosesTheMinimapInsteadOfPausing) {
    OpenLevel1(false);
    Click("PanelsCanvas/MinimapButton");
    engine->Step();
    ASSERT_TRUE(Shown("PanelsCanvas/Minimap"));
    // One key press must do one thing: it closes the map, and the same press must not also open
    // the pause.
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("PanelsCanvas/Minimap"));
    EXPECT_FALSE(PauseShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PanelKeysTest, NothingSteersOrActsWhileThePauseIsOpen) {
    Open("Level5");
    int presses = 0;
    // Both listeners add to one local count by reference, so a single check covers the two
    // buttons.
    FindObjectOfType<FirstActionButton>()->firstActionBtnDown.AddListener([&] { ++presses; });
    FindObjectOfType<SecondActionButton>()->secondActionBtnDown.AddListener([&] { ++presses; });
    Click("PanelsCanvas/PauseButton");
    engine->Step();
    ASSERT_EQ(State(), GameState::Pause);
    // No key is released, so all three stay held through the frames below. That covers both the
    // first press and a key that is kept down.
    Key(KeyCode::J);
    Key(KeyCode::K);
    Key(KeyCode::D);
    engine->StepFrames(3);
    EXPECT_EQ(presses, 0);
    const DirectionJoystickScript* stick = FindObjectOfType<DirectionJoystickScript>();
    EXPECT_FALSE(stick->IsJoystickPressed());
    EXPECT_EQ(Get<RectTransform>("Canvas/Joystick/Knob")->anchoredPosition, Vec2(0));
}

TEST_F(PanelKeysTest, AKeyPressBegunInPlayIsReleasedInThePause) {
    Open("Level5");
    int releases = 0;
    FindObjectOfType<FirstActionButton>()->firstActionBtnUp.AddListener([&] { ++releases; });
    Key(KeyCode::J);
    // This frame lets the press begin in play. Without it the key would go down and the pause open
    // in the same frame.
    engine->Step();
    Click("PanelsCanvas/PauseButton");
    engine->Step();
    // New presses are ignored during a pause, but a release must still get through for a button
    // pressed before it.
    Key(KeyCode::J, false);
    engine->Step();
    EXPECT_EQ(releases, 1) << "a held button does not stay held through the pause";
}

TEST_F(PanelKeysTest, EnterIsTheEndPanelsMainAnswerOnceThePanelIsUp) {
    struct Case {
        GameState outcome;
        const char* representation;
        const char* scene;
    };
    for (const Case c : {Case{GameState::Lose, "LoseRepresentation", "Level1"},
                         Case{GameState::Win, "WinRepresentation", "Level2"}}) {
        SCOPED_TRACE(c.representation);
        // Each outcome gets a fresh engine, so the preferences and scene of the first pass don't
        // reach the second.
        engine.reset();
        SetUp();
        OpenLevel1(false);
        GameManager* before = GameManager::Instance;
        before->state = c.outcome;
        // The tap's two frames end before the panel is up, so this Enter must do nothing. It
        // guards against a key pressed in the heat of play skipping the result.
        Tap(KeyCode::Return);
        ASSERT_EQ(GameManager::Instance, before) << "nothing is answered before it is seen";
        engine->StepFrames(20);
        ASSERT_TRUE(Shown(std::string(kPanel) + "/" + c.representation));
        Tap(KeyCode::Return);
        engine->StepFrames(3);
        // A loss loads Level1 again, so the scene name alone would not show a reload. The changed
        // manager address below does.
        EXPECT_EQ(engine->scenes().activeSceneName(), c.scene);
        EXPECT_NE(GameManager::Instance, before) << "AGAIN after a loss, NEXT after a win";
    }
}

TEST_F(PanelKeysTest, JIsTheLeftActionButtonAndKTheRightForEveryHero) {
    Open("Level5");
    // Positions are compared on the screen, so the test follows where the buttons are drawn and
    // not how they are nested.
    const float first =
        Get<RectTransform>("Canvas/ActionButtons/FirstActionButton")->screenRect().center().x;
    const float second =
        Get<RectTransform>("Canvas/ActionButtons/SecondActionButton")->screenRect().center().x;
    ASSERT_LT(first, second) << "the first action is the left button";
    std::string pressed;
    FindObjectOfType<FirstActionButton>()->firstActionBtnDown.AddListener(
        nullptr, [&] { pressed += "first "; });
    FindObjectOfType<SecondActionButton>()->secondActionBtnDown.AddListener(
        nullptr, [&] { pressed += "second "; });
    for (ChangeHeroButton* portrait : FindObjectsOfType<ChangeHeroButton>()) {
        portrait->ChangeHero();
        engine->StepFrames(2);
        // Cleared after the change of hero, so the text holds only what the two taps below add.
        pressed.clear();
        Tap(KeyCode::J);
        Tap(KeyCode::K);
        // Each listener adds its word and a space, so the text shows that both buttons answered,
        // once each and in this order.
        EXPECT_EQ(pressed, "first second ") << portrait->gameObject().name();
    }
}

}  // namespace
}  // namespace vm::test
