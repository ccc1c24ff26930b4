/*
 * Takes a hero through saving, dying and restoring in a loaded level and compares what comes back
 * with what was recorded. Records are made by teleporting onto a marker, by pressing the free
 * checkpoint button or by calling the manager directly. A restore comes from the panel's button or
 * from LoadCheckpointInformation. The records decide what a death leads to: with one the game
 * waits for a restore, without one the level is lost. The manager changes its state at once, while
 * the panel, bars and label are checked after further frames.
 */
#include <gtest/gtest.h>

#include "core/checkpoint_manager.h"
#include "core/panel_level_fixture.h"
#include "heroes/debuff_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/ui/bar_display.h"
#include "platform/ui/text.h"

namespace vm::test {
namespace {

class CheckpointTest : public PanelLevelTest {
  protected:
    // The base SetUp has to come first because Open works on the engine it prepares. A failed
    // ASSERT here makes the test framework skip the test body, so the tests use nora and Manager()
    // without checking for null.
    void SetUp() override {
        PanelLevelTest::SetUp();
        Open("Level5");
        nora = HeroNamed(HeroName::AlieonorTheMessenger);
        ASSERT_NE(nora, nullptr);
        ASSERT_NE(CheckpointManager::Instance, nullptr);
    }
    CheckpointManager& Manager() const { return *CheckpointManager::Instance; }
    /// Kills Nora and waits out her dying state.
    void Die() {
        // The state after the wait depends on earlier saves: WaitForCheckpointLoad if a checkpoint
        // was recorded, Lose if not.
        nora->DecreaseHealth(1000);
        engine->StepSeconds(2.5);
    }
    // Call this before a hero touches the marker. A marker leaves the scene once it has recorded,
    // and Find then returns null.
    Vec3 MarkerPosition(const char* name) const { return Find(name)->transform().position(); }
    // Not owned: the hero belongs to the level opened in SetUp.
    Hero* nora = nullptr;
};

TEST_F(CheckpointTest, TwoMarkersThenDeathAndRestoreReturnToTheSecond) {
    // Both positions are read up front, since each teleport below uses up its marker.
    const Vec3 a = MarkerPosition("MarkerA");
    const Vec3 b = MarkerPosition("MarkerB");
    Teleport(*nora, a);
    Teleport(*nora, b);
    // Three heroes at two markers give 3 * 2 = 6 records, so the second marker adds to the first
    // one's records instead of replacing them.
    ASSERT_EQ(Manager().checkpointInformation.size(), 6u) << "one record per hero at each marker";

    Teleport(*nora, {0, 0.05f, 30});
    Die();
    ASSERT_EQ(State(), GameState::WaitForCheckpointLoad);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/CheckpointRepresentation"));
    EXPECT_EQ(Time::timeScale(), 0);

    Click(std::string(kPanel) + "/CheckpointRepresentation/Checkpoint");
    // The click needs frames to be handled, and the hero may move a little in them, hence the
    // loose limit of 2 below.
    engine->StepFrames(2);
    EXPECT_EQ(State(), GameState::Active);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(nora->IsDying());
    EXPECT_LT(glm::distance(nora->transform().position(), b), 2.0f);
    // Being far from A rules out a restore from the first set of records.
    EXPECT_GT(glm::distance(nora->transform().position(), a), 10.0f);
    // The restore event reaches every hero's controller: Nora's animator leaves dying.
    engine->StepFrames(5);
    EXPECT_FALSE(nora->GetComponent<Animator>()->IsInState("Dying"));
    EXPECT_TRUE(nora->GetComponent<Animator>()->GetBool("isCheckpointed"));
}

TEST_F(CheckpointTest, AMarkerRecordsOnceAndGoes) {
    const Vec3 a = MarkerPosition("MarkerA");
    Teleport(*nora, a);
    EXPECT_EQ(Find("MarkerA"), nullptr);
    // She has to leave and come back, otherwise there would be no second arrival at A to test. A
    // second recording would make the count 6 instead of 3.
    Teleport(*nora, {0, 0.05f, 0});
    Teleport(*nora, a);
    EXPECT_EQ(Manager().checkpointInformation.size(), 3u);
    EXPECT_TRUE(Manager().IsChecpointReached());
}

TEST_F(CheckpointTest, TwoFreeCheckpointsThenRestoreEndOnTheSecond) {
    Click("PanelsCanvas/FreeCheckpointButton");
    engine->Step();
    Teleport(*nora, {-5, 0.05f, 5});
    // Losing one point makes the second record differ from the first in health as well as in
    // position, so the checks below can tell which one was restored.
    nora->DecreaseHealth(1);
    const Vec3 second = nora->transform().position();
    const float secondHealth = nora->health;
    Click("PanelsCanvas/FreeCheckpointButton");
    engine->Step();
    ASSERT_EQ(Manager().checkpointInformation.size(), 6u);

    Teleport(*nora, {5, 0.05f, 25});
    Die();
    ASSERT_EQ(State(), GameState::WaitForCheckpointLoad);
    // Calling the manager directly avoids the panel and its frames. No frame runs before the
    // checks, so the position can be held to 0.01.
    Manager().LoadCheckpointInformation();
    EXPECT_LT(glm::distance(nora->transform().position(), second), 0.01f);
    EXPECT_FLOAT_EQ(nora->health, secondHealth);
    EXPECT_EQ(State(), GameState::Active);
}

TEST_F(CheckpointTest, RestoreEndsDebuffsAndTheDisplaysShowTheRestoredValues) {
    BarDisplay* health = Get<BarDisplay>("Canvas/Portraits/AlienorPortrait/HealthBar");
    BarDisplay* energy = Get<BarDisplay>("Canvas/Portraits/AlienorPortrait/EnergyBar");
    ASSERT_TRUE(health && energy);
    const float fullHealth = nora->health, fullEnergy = nora->fatigue;
    Manager().SaveCheckpointInformation();
    // The bars are read at the moment of the save, as the values they have to return to.
    const float healthShown = health->progress, energyShown = energy->progress;

    DebuffController::Instance->InstantiateDebuff(DebuffType::Poison, &nora->gameObject());
    nora->DecreaseHealth(fullHealth / 2);
    nora->CheckAndDecreaseFatigue(fullEnergy / 2);
    // The bars follow the hero's values over frames, so they get three before being compared.
    engine->StepFrames(3);
    ASSERT_EQ(DebuffController::DebuffsOf(nora->gameObject()).size(), 1u);
    // These two checks make sure the bars really moved. Without them the comparison after the
    // restore would also pass for bars that never change.
    ASSERT_NE(health->progress, healthShown);
    ASSERT_NE(energy->progress, energyShown);

    Manager().LoadCheckpointInformation();
    // The hero's values are back as soon as the load returns, but the bars are checked only after
    // another frame.
    engine->Step();
    EXPECT_TRUE(DebuffController::DebuffsOf(nora->gameObject()).empty());
    EXPECT_FLOAT_EQ(nora->health, fullHealth);
    EXPECT_FLOAT_EQ(nora->fatigue, fullEnergy);
    EXPECT_FLOAT_EQ(health->progress, healthShown);
    EXPECT_FLOAT_EQ(energy->progress, energyShown);
}

TEST_F(CheckpointTest, RestoreWithNoRecordOnlyResumes) {
    // Pausing first makes the resume visible: without it the state would be Active before and
    // after the load.
    Click("PanelsCanvas/PauseButton");
    engine->Step();
    ASSERT_EQ(State(), GameState::Pause);
    const Vec3 before = nora->transform().position();
    Manager().LoadCheckpointInformation();
    EXPECT_EQ(State(), GameState::Active);
    // Exact equality is fine here, as no frame runs between the two readings and no record moves
    // her.
    EXPECT_EQ(nora->transform().position(), before);
}

TEST_F(CheckpointTest, DeathWithoutCheckpointLosesTheLevel) {
    Die();
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_TRUE(Shown(std::string(kPanel) + "/LoseRepresentation"));
    EXPECT_FALSE(Shown(std::string(kPanel) + "/CheckpointRepresentation"));
    EXPECT_EQ(Get<Text>(std::string(kPanel) + "/Title")->text, "LOSE");
}

TEST_F(CheckpointTest, TheAnnouncementShowsForASecondOfGameTime) {
    const std::string label = "PanelsCanvas/CheckpointText/Label";
    engine->Step();
    ASSERT_FALSE(Shown(label));
    Manager().SaveCheckpointInformation();
    engine->StepFrames(2);
    EXPECT_TRUE(Shown(label));
    // Together with the two frames above this passes the one second that the label stays up.
    engine->StepSeconds(1.2);
    EXPECT_FALSE(Shown(label));
}

}  // namespace
}  // namespace vm::test
