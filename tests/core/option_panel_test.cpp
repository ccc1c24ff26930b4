/*
 * Follows the option panel from the event that opens it to the button that leaves it. A win, a
 * pause click, Escape or a lost focus changes the game state; the panel then shows the matching
 * part and stops time. Its buttons resume the game or load a scene, and a restart may first be
 * held by a promotion. Frames keep running at time scale 0, so the tests can step through the
 * panel's own delays while the game's clock stands still.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/panel_level_fixture.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/saved_progress.h"

namespace vm::test {
namespace {

const std::string kPanelPath = "PanelsCanvas/Panels/OptionPanel";

class OptionPanelTest : public PanelLevelTest {
  protected:
    // Sets the outcome directly instead of playing to it. The clock must be in place before the
    // step, because the panel reads it when it first shows and picks text and stars from it.
    void Win(float clock) {
        GameManager::Instance->totalTime = clock;
        GameManager::Instance->state = GameState::Win;
        engine->Step();
    }
    std::string StarSprite(int i) const {
        return Get<Image>(kPanelPath + "/WinRepresentation/Star" + std::to_string(i))->sprite.name;
    }
    std::string Title() const { return Get<Text>(kPanelPath + "/Title")->text; }
};

TEST_F(OptionPanelTest, WinOfLevel5WithTwoStarsShowsTheThirdEmpty) {
    Open("Level5");
    // 200 seconds in this level are worth two stars, so the sprites below must be full, full and
    // empty.
    Win(200);
    EXPECT_TRUE(Shown(kPanelPath + "/WinRepresentation"));
    EXPECT_EQ(Title(), "WIN");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(StarSprite(0), "Star");
    EXPECT_EQ(StarSprite(1), "Star");
    EXPECT_EQ(StarSprite(2), "StarEmpty");
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::CompletedLevel), 5);
    // The clock text, written when the win panel first shows, is in whole seconds.
    EXPECT_EQ(Get<Text>(kPanelPath + "/WinRepresentation/Clock")->text, "200");
}

TEST_F(OptionPanelTest, ClockTextTruncatesToWholeSeconds) {
    Open("Level5");
    // Rounding would give 76, so 75 shows that the fraction is cut off.
    Win(75.9f);
    EXPECT_EQ(Get<Text>(kPanelPath + "/WinRepresentation/Clock")->text, "75");
}

TEST_F(OptionPanelTest, TheLastLevelShowsTheVictoryWithoutSoundButton) {
    Open("Level28");
    // The panel's texts fill in from the text table when it first shows.
    Find(kPanelPath)->SetActive(true);
    // The marker text shows whether the victory writes a title. It must be set after the panel has
    // been activated, or the first showing would fill in the text over it.
    Get<Text>(kPanelPath + "/Title")->text = "unchanged";
    Win(100);
    EXPECT_TRUE(Shown(kPanelPath + "/VictoryRepresentation"));
    EXPECT_FALSE(Shown(kPanelPath + "/WinRepresentation"));
    EXPECT_FALSE(Shown(kPanelPath + "/SoundButton"));
    EXPECT_EQ(Title(), "unchanged");
    const Vec2 size = Get<RectTransform>(kPanelPath + "/Background")->sizeDelta;
    EXPECT_EQ(size, Vec2(660, 415));
    // The story text is checked one frame later than the layout.
    engine->Step();
    EXPECT_NE(Get<Text>(kPanelPath + "/VictoryRepresentation/Story")->text.find("Radurader"),
              std::string::npos);
    // The game ends here: there is no next level.
    OptionPanelController::Instance->NextLevelButton();
    // A null async means that no scene load was started.
    EXPECT_EQ(OptionPanelController::Instance->async, nullptr);
}

// One row of the table: the stored counter before the restart, whether the promotion holds the
// load, and the counter afterwards.
struct GateCase {
    int counter;
    bool held;
    int stored;
};

class LoadingGateTest : public OptionPanelTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(LoadingGateTest, TheCounterDecidesWhetherThePromotionHoldsTheLoad) {
    const GateCase c = GetParam();
    Open("Level5");
    // The counter has to be set before the restart is clicked, as that is when it is read and
    // moved on.
    SavedProgress::SetInt(PrefKeys::AdsCounter, c.counter);
    GameManager* before = GameManager::Instance;
    Click("PanelsCanvas/PauseButton");
    engine->Step();
    Click(kPanelPath + "/PauseRepresentation/Restart");
    engine->StepFrames(3);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::AdsCounter), c.stored);
    // The managers are compared by address: the same one means the old level is still loaded,
    // another one means the restart went through.
    EXPECT_EQ(GameManager::Instance == before, c.held) << "a held load keeps the level";
    // The rest applies to a held load only: closing the promotion lets the waiting load finish.
    if (!c.held) return;
    EXPECT_TRUE(Shown("PanelsCanvas/Panels/VrendlePanel"));
    EXPECT_TRUE(Shown("PanelsCanvas/Panels/StubPanel"));
    Click("PanelsCanvas/Panels/VrendleCloseButton");
    engine->StepFrames(3);
    EXPECT_NE(GameManager::Instance, before);
    EXPECT_EQ(GameManager::Instance->state, GameState::Active);
}

// Counters 0 and 5 load at once and go up to 1 and 6. Counter 3 is held and becomes 4. Counter 9
// is held too, but starts over at 1 instead of going to 10.
INSTANTIATE_TEST_SUITE_P(Counts, LoadingGateTest,
                         ::testing::Values(GateCase{0, false, 1}, GateCase{3, true, 4},
                                           GateCase{9, true, 1}, GateCase{5, false, 6}),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             // Names each case after its counter, such as Counter9. Two rows with
                             // the same counter would clash, since test names must be unique.
                             return "Counter" + std::to_string(info.param.counter);
                         });

TEST_F(OptionPanelTest, ContinueClosesAfterAQuarterSecondOfRealTime) {
    Open("Level5");
    Click("PanelsCanvas/PauseButton");
    engine->Step();
    ASSERT_EQ(State(), GameState::Pause);
    ASSERT_EQ(Title(), "PAUSE");
    const float clock = GameManager::Instance->totalTime;
    Click(kPanelPath + "/PauseRepresentation/Continue");
    engine->StepFrames(12);  // 0.2 s of real time
    EXPECT_TRUE(Shown(kPanelPath));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(GameManager::Instance->totalTime, clock)
        << "the clock stands while the panel is open";
    // 12 + 6 = 18 frames are 0.3 s, just past the delay. The game's time scale is 0 meanwhile, so
    // the delay can't be counted in game time.
    engine->StepFrames(6);  // past 0.25 s
    EXPECT_FALSE(Shown(kPanelPath));
    EXPECT_EQ(State(), GameState::Active);
    EXPECT_EQ(Time::timeScale(), 1);
    // Opened again, the panel waits for its continue button again.
    Click("PanelsCanvas/PauseButton");
    // Half a second is twice the delay, so a countdown left over from the first closing would have
    // hidden the panel by now.
    engine->StepFrames(30);
    EXPECT_TRUE(Shown(kPanelPath + "/PauseRepresentation"));
}

TEST_F(OptionPanelTest, EscapeAndLostFocusPause) {
    Open("Level5");
    engine->input().Queue({InputEvent::Type::KeyDown, 0, {0, 0}, KeyCode::Escape});
    engine->StepFrames(2);
    EXPECT_EQ(State(), GameState::Pause);
    // The game has to be active again before the focus is lost, or the pause from Escape would
    // satisfy the checks that follow.
    OptionPanelController::Instance->ClosePanel();
    ASSERT_EQ(State(), GameState::Active);
    engine->GetSystem<RenderSystem>()->focusChanged.Invoke(false);
    engine->Step();
    EXPECT_EQ(State(), GameState::Pause);
    EXPECT_TRUE(Shown(kPanelPath + "/PauseRepresentation"));
}

TEST_F(OptionPanelTest, NextLevelRaisesTheCurrentLevelAndLoadsTheNext) {
    Open("Level5");
    // The saved level is set to the one being played, so the rise to 6 can be put down to the Next
    // button.
    SavedProgress::SetInt(PrefKeys::CurrentLevel, 5);
    Win(100);
    Click(kPanelPath + "/WinRepresentation/Next");
    engine->StepFrames(3);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::CurrentLevel), 6);
    EXPECT_EQ(engine->scenes().activeSceneName(), "Level6");
}

TEST_F(OptionPanelTest, MapButtonGoesToTheMapAndRunsTime) {
    Open("Level5");
    Click("PanelsCanvas/PauseButton");
    engine->Step();
    Click(kPanelPath + "/PauseRepresentation/Map");
    // Checked before any frame runs: the click itself sets time going, and the map doesn't open
    // with time stopped.
    EXPECT_EQ(Time::timeScale(), 1);
    engine->StepFrames(3);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapScene");
}

}  // namespace
}  // namespace vm::test
