/*
 * Checks how a level is won through its exit points and how the manager keeps its clock and the
 * saved progress. Exit points report a hero's arrival or departure, which lowers or raises the
 * manager's count, and the arrival that brings it to 0 wins. Most tests call the exit points
 * directly and need no frame for that; the last one moves a hero into a real trigger volume and
 * steps the engine.
 */
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include "core/exit_point.h"
#include "platform/storage/preferences.h"
#include "progress/saved_progress.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

class GameManagerTest : public LevelTest {
  protected:
    // The index follows the order of the children under ExitPoints. In Level7, 0 is the Runner's
    // exit and 1 is the Smith's.
    ExitPoint& Exit(size_t i) {
        return *Find("ExitPoints")->transform().GetChild(i)->gameObject().GetComponent<ExitPoint>();
    }
    GameObject& Runner() { return *Find("Heroes/Runner"); }
    GameObject& Smith() { return *Find("Heroes/Smith"); }
    GameManager& gm() { return *GameManager::Instance; }
};

TEST(GameManagerLevel, ReadsTheNumberAfterLevel) {
    EXPECT_EQ(GameManager::ParseLevelNumber("Level7"), 7);
    EXPECT_EQ(GameManager::ParseLevelNumber("Level12"), 12);
    EXPECT_EQ(GameManager::ParseLevelNumber("Level28"), 28);
    // Without digits after the word the result is 0.
    EXPECT_EQ(GameManager::ParseLevelNumber("LevelX"), 0);
}

TEST_F(GameManagerTest, FirstFrameCountsExitPointsAndStartsTheLevel) {
    Open("Level12");
    EXPECT_EQ(gm().GetLevel(), 12);
    EXPECT_EQ(gm().state, GameState::Active);
    // The count is 0 from the start here, so a win has to come from an arrival and not from the
    // zero itself. The thirty frames would expose a check made every frame.
    EXPECT_EQ(gm().exitPointsLeft, 0);
    engine->StepFrames(30);
    EXPECT_EQ(gm().state, GameState::Active)
        << "a level without exit points never wins through them";
}

TEST_F(GameManagerTest, WinsOnlyWhileEveryExitHoldsItsHero) {
    Open("Level7");
    EXPECT_EQ(gm().exitPointsLeft, 2);
    // The first child of an exit point is its marker, which stretches from 1 to 7 along z while
    // the right hero is inside.
    Transform& marker = *Find("ExitPoints")->transform().GetChild(0)->GetChild(0);

    Exit(0).ObjectEntered(Smith());  // another hero's exit
    EXPECT_EQ(gm().exitPointsLeft, 2);
    EXPECT_EQ(marker.localScale(), Vec3(1));

    Exit(0).ObjectEntered(Runner());
    EXPECT_EQ(gm().exitPointsLeft, 1);
    EXPECT_EQ(marker.localScale(), Vec3(1, 1, 7));
    Exit(0).ObjectLeft(Runner());
    EXPECT_EQ(gm().exitPointsLeft, 2) << "leaving raises the count again";
    EXPECT_EQ(marker.localScale(), Vec3(1));
    // The count goes 2, 1 and back to 2 for the Runner's visit, then 1 for the Smith and 0 for the
    // Runner's return. The win is set inside that last call.
    Exit(1).ObjectEntered(Smith());
    EXPECT_EQ(gm().state, GameState::Active);
    Exit(0).ObjectEntered(Runner());
    EXPECT_EQ(gm().state, GameState::Win);
}

TEST_F(GameManagerTest, AChildColliderOfAHeroCountsAsTheHero) {
    Open("Level7");
    Exit(1).ObjectEntered(*Find("Heroes/Smith/Body"));
    EXPECT_EQ(gm().exitPointsLeft, 1);
}

TEST_F(GameManagerTest, AWinRaisesCompletedLevelButNeverLowersIt) {
    engine->prefs().SetInt(PrefKeys::CompletedLevel, 6);
    Open("Level7");
    gm().state = GameState::Win;
    engine->Step();
    EXPECT_EQ(engine->prefs().GetInt(PrefKeys::CompletedLevel), 7);

    // The state is still Win, so this step could write again. The stored 9 has to stay because 7
    // is lower.
    engine->prefs().SetInt(PrefKeys::CompletedLevel, 9);
    engine->Step();
    EXPECT_EQ(engine->prefs().GetInt(PrefKeys::CompletedLevel), 9);
}

TEST_F(GameManagerTest, TheClockStandsStillWhileTimeDoes) {
    Open("Level7");
    engine->StepFrames(60);
    const float running = gm().GetTotallTime();
    // Open already ran one frame, so 60 more make 61 frames of 1/60 s, about 1.017 s.
    EXPECT_NEAR(running, 61.0f / 60.0f, 1e-3);
    engine->time().timeScale = 0;
    engine->StepFrames(120);
    EXPECT_FLOAT_EQ(gm().GetTotallTime(), running);
}

// The real exit point templates, with their trigger volumes, in a level of the
// shared level part.
TEST_F(GameManagerTest, AHeroInsideItsExitsTriggerVolumeCountsThere) {
    Open("Level14");
    ASSERT_EQ(gm().exitPointsLeft, 2);
    Transform& walker = Find("Heroes/Walker")->transform();
    walker.SetPosition({0, 0.02f, 10});
    // The trigger volumes notice a moved hero only while frames run, so a check right after
    // SetPosition would be too early.
    engine->StepFrames(3);
    EXPECT_EQ(gm().exitPointsLeft, 1);
    EXPECT_EQ(Find("ExitPoints")->transform().GetChild(0)->GetChild(0)->localScale(),
              Vec3(1, 1, 7));
    walker.SetPosition({6, 0.02f, 10});  // Piere's exit: not hers
    engine->StepFrames(3);
    EXPECT_EQ(gm().exitPointsLeft, 2) << "leaving her own exit raised the count again";
    EXPECT_EQ(gm().state, GameState::Active);
}

}  // namespace
}  // namespace vm::test
