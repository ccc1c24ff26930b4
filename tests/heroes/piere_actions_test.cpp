/*
 * Exercises a hero's hammer attack and his run, both of which go on while a button is held and
 * draw on his energy. Targets are spawned at chosen angles and distances around his starting
 * point, time is stepped past the moment of the strike, and health, energy and animator state give
 * the result. Since swings repeat under a held button, a test that wants one strike has to let go
 * in time. The rest covers what refuses, slows or cuts short an action: empty energy, a freeze,
 * skeleton arms and blocks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "enemies/enemy.h"
#include "heroes/actions_fixture.h"
#include "heroes/debuff.h"
#include "heroes/poisoned_debuff.h"
#include "platform/anim/animator.h"

namespace vm::test {
namespace {

class PiereActionsTest : public ActionsTest {
  protected:
    void SetUp() override {
        ActionsTest::SetUp();
        Activate(piere);
        // Taken once, so the angles and distances of spawned targets hold as long as he has not
        // moved.
        origin = piere->transform().position();
    }
    Animator* PiereAnimator() const { return piere->GetComponent<Animator>(); }
    // Zero degrees is straight ahead of him and 180 is behind. The default distance is within the
    // hammer's reach.
    Enemy* EnemyAt(float degrees, float distance = 1.8f) {
        return Spawn("TestEnemy", AtAngle(origin, degrees, distance))->GetComponent<Enemy>();
    }
    /// Holds the hammer through one swing and lets go before the next.
    void SwingOnce() {
        PressFirst();
        // The strike falls between 0.4 and 0.5 s after the press, so this passes one strike and
        // stops before a second.
        engine->StepSeconds(0.55);
        ReleaseFirst();
        engine->StepFrames(2);
    }
    Vec3 origin{0};
};

TEST_F(PiereActionsTest, EachAttackCostsOneEnergyAndTheFourthIsRefused) {
    piere->fatigue = 3;
    std::vector<float> energy;
    piere->updateFatigue.AddListener(piere, [&](float f) { energy.push_back(f); });
    PressFirst();
    // The button stays down throughout: the attack has to end by itself. The limit of 400 frames
    // keeps a failure from looping forever.
    for (int i = 0; i < 400 && PiereAnimator()->GetBool("IsAttacking"); ++i) engine->Step();
    EXPECT_FALSE(PiereAnimator()->GetBool("IsAttacking"));
    // Three swings are paid for, each sending the energy that is left. The refused fourth sends -1
    // as a signal, while the energy itself stays at 0.
    EXPECT_EQ(energy, (std::vector<float>{2, 1, 0, -1}));
    EXPECT_FLOAT_EQ(piere->fatigue, 0);
    engine->StepFrames(3);
    EXPECT_FALSE(PiereAnimator()->IsInState("Attack"));
    EXPECT_FALSE(piere->hammerTail);
}

TEST_F(PiereActionsTest, TheSwingStrikesEveryEnemyInTheConeAndNoneOutside) {
    Enemy* left = EnemyAt(-30);
    Enemy* right = EnemyAt(40);
    Enemy* behind = EnemyAt(180);
    // With 40 degrees struck and 65 spared, the edge of the cone lies between the two. Likewise
    // the reach lies between 1.8 and 3.2.
    Enemy* onTheEdge = EnemyAt(65);
    Enemy* tooFar = EnemyAt(0, 3.2f);
    // Lets the new enemies go through a frame before the hammer is raised.
    engine->Step();
    SwingOnce();
    EXPECT_FLOAT_EQ(left->health, 100 - PiereTheBlacksmith::kPower);
    EXPECT_FLOAT_EQ(right->health, 100 - PiereTheBlacksmith::kPower);
    EXPECT_FLOAT_EQ(behind->health, 100);
    EXPECT_FLOAT_EQ(onTheEdge->health, 100);
    EXPECT_FLOAT_EQ(tooFar->health, 100);
}

TEST_F(PiereActionsTest, TheSwingLandsOnlyAfterItsTimeAndShowsTheHit) {
    Enemy* target = EnemyAt(0);
    engine->Step();
    PressFirst();
    // No damage at 0.4 s and damage at 0.5 s pin the strike between the two.
    engine->StepSeconds(0.4);
    EXPECT_FLOAT_EQ(target->health, 100);
    engine->StepSeconds(0.1);
    EXPECT_FLOAT_EQ(target->health, 70);
    bool hitShown = false;
    // The hit effect is an object of its own, so it is looked for by name among all of the
    // engine's objects.
    for (GameObject* o : engine->objects()) hitShown = hitShown || o->name() == "HammerHit";
    EXPECT_TRUE(hitShown);
    EXPECT_TRUE(piere->hammerTail);
}

TEST_F(PiereActionsTest, GhostsNeedTheGhostSlayerMark) {
    Enemy* ghost = EnemyAt(0);
    ghost->isGhost = true;
    engine->Step();
    SwingOnce();
    EXPECT_FLOAT_EQ(ghost->health, 100);
    // The same swing at the same ghost now takes 30, so the mark alone makes the difference.
    piere->SetGhostSlayer(true);
    SwingOnce();
    EXPECT_FLOAT_EQ(ghost->health, 70);
}

TEST_F(PiereActionsTest, AFrozenPiereSwingsSlowlyButStrikesOnTime) {
    DebuffController::Instance->InstantiateDebuff(DebuffType::Freezed, &piere->gameObject());
    engine->StepFrames(2);
    ASSERT_TRUE(piere->GetFreezedStatus());
    Enemy* target = EnemyAt(0);
    engine->Step();
    PressFirst();
    engine->StepSeconds(0.1);
    ASSERT_TRUE(PiereAnimator()->IsInState("Attack"));
    EXPECT_FLOAT_EQ(PiereAnimator()->speed, 0.5f);
    // The strike is again bracketed by 0.4 and 0.5 s, as for an unfrozen swing, although the
    // animation runs at half speed. Its timing must therefore not follow the animator's speed.
    engine->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(target->health, 100);
    engine->StepSeconds(0.1);
    EXPECT_FLOAT_EQ(target->health, 70);
    ReleaseFirst();
    engine->StepFrames(2);
    EXPECT_FLOAT_EQ(PiereAnimator()->speed, 1);
}

TEST_F(PiereActionsTest, SkeletonArmsEndTheSwingAndPoisonHim) {
    GameObject* arms = Spawn("TestArms", AtAngle(origin, -20, 1.6f));
    // Both targets are within the cone and in reach. The arms end the swing, so this enemy is
    // spared even though it would otherwise be struck.
    Enemy* after = EnemyAt(20);
    engine->Step();
    // Survives the destruction of the arms and then reads as false, which the raw pointer cannot
    // do.
    Ref<GameObject> armsRef = arms;
    SwingOnce();
    EXPECT_FALSE(armsRef);
    EXPECT_FLOAT_EQ(after->health, 100);
    EXPECT_EQ(DebuffController::DebuffsOf(piere->gameObject()).size(), 1u);
    EXPECT_NE(piere->GetComponentInChildren<PoisonedDebuff>(), nullptr);
}

TEST_F(PiereActionsTest, TheRunPaysEveryFrameAndEndsOnRelease) {
    piere->fatigue = 10;
    PressSecond();
    EXPECT_TRUE(piere->isAccelerated);
    EXPECT_FLOAT_EQ(piere->GetSpeed(), 0.15f);
    // The press has already paid once, so 39 more frames make 40 payments.
    engine->StepFrames(39);
    // The first payment comes with the press, then one per frame.
    EXPECT_NEAR(piere->fatigue, 10 - 40 * PiereTheBlacksmith::kRunCostPerFrame, 1e-4f);
    ReleaseSecond();
    engine->StepFrames(2);
    EXPECT_FALSE(piere->isAccelerated);
    EXPECT_FLOAT_EQ(piere->GetSpeed(), PiereTheBlacksmith::kInitialSpeed);
}

TEST_F(PiereActionsTest, TheRunEndsWhenTheEnergyRunsOut) {
    piere->fatigue = 0.1f;
    PressSecond();
    engine->StepFrames(10);
    EXPECT_FLOAT_EQ(piere->GetSpeed(), PiereTheBlacksmith::kInitialSpeed);
    // The run stops when what is left no longer covers one more payment, so a small remainder may
    // stay unspent.
    EXPECT_LT(piere->fatigue, PiereTheBlacksmith::kRunCostPerFrame);
}

TEST_F(PiereActionsTest, AHalfBlockedRunCannotStart) {
    piere->IsHalfBlocked(2);
    const float energy = piere->fatigue;
    PressSecond();
    engine->StepFrames(5);
    ReleaseSecond();
    EXPECT_FALSE(piere->isAccelerated);
    EXPECT_FLOAT_EQ(piere->GetSpeed(), PiereTheBlacksmith::kInitialSpeed);
    // The energy is untouched, so the block is checked before the first payment and not after it.
    EXPECT_FLOAT_EQ(piere->fatigue, energy);
}

TEST_F(PiereActionsTest, AFullBlockStopsTheHammer) {
    // As with the half block, this call applies the block instead of asking about it.
    piere->IsFullBlocked(2);
    PressFirst();
    engine->StepFrames(3);
    EXPECT_FALSE(PiereAnimator()->GetBool("IsAttacking"));
}

}  // namespace
}  // namespace vm::test
