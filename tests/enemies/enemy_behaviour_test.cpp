// The states of an enemy's controller through the real loop: the patrol and its
// fight, the melee strike's reach and debuffs, the wizard chase, the waits, the
// little demon's jumps, a cornered thrower and the shaman's heals.

#include <gtest/gtest.h>

#include <string>

#include "enemies/attack_state.h"
#include "enemies/enemy_arena_fixture.h"
#include "enemies/little_demon.h"
#include "enemies/snow_mage_ai.h"
#include "heroes/debuff_controller.h"
#include "heroes/freezed_debuff.h"
#include "heroes/poisoned_debuff.h"

namespace vm::test {
namespace {

// Drives each enemy's controller through the running engine: a test spawns the enemy, puts a hero
// at a measured distance, steps until a named state is reached and then reads health, animator
// parameters, debuffs or effects. Where a case needs one exact state, it is forced with Play and
// the frames after it carry it out. The heroes and the engine are shared by the cases a test loops
// over, so those cases end by destroying the enemy, parking the heroes and stepping on, or the
// next one would start with leftovers.
class EnemyBehaviourTest : public EnemyArenaTest {
  protected:
    // Adds one for each live object with the effect's name. The figure covers the whole scene, so
    // callers take it before a strike and compare afterwards.
    static int HitEffects() {
        int n = 0;
        for (GameObject* o : Engine::Current().objects()) n += o->name() == "EnemyHitEffect";
        return n;
    }
    /// Runs until `pred` holds or `seconds` have passed.
    template <class Pred>
    bool StepUntil(Pred pred, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (pred()) return true;
            engine->Step();
        }
        return pred();
    }
};

TEST_F(EnemyBehaviourTest,
       APatrolWalksItsWaypointsChasesStrikesLosesTheHeroBehindAWallAndGoesBack) {
    Enemy* guard = Spawn("CastelGuardian", {0, 0.05f, 8});
    // The post is read after the spawn's first frame and serves as the middle of the beat: the two
    // waypoints lie six units either side of it along z.
    const Vec3 post = guard->transform().position();
    float nearA = 100, nearB = 100;
    // Eight seconds at 60 frames a second. Keeping the nearest approach to each waypoint lets the
    // guard visit them in either order and be anywhere when the loop ends.
    for (int i = 0; i < 60 * 8; ++i) {
        engine->Step();
        const Vec3 p = guard->transform().position();
        nearA = std::min(nearA, Flat(p, post + Vec3{0, 0, 6}));
        nearB = std::min(nearB, Flat(p, post - Vec3{0, 0, 6}));
    }
    EXPECT_LT(nearA, 1.0f);
    EXPECT_LT(nearB, 1.0f);

    // The loop may have ended in a pause or a turn, so the hero appears only once the guard is
    // walking again.
    ASSERT_TRUE(StepUntilState(guard, "Patrol", 5));
    const float healthBefore = piere->health;
    // Turning the offset by the guard's own rotation puts the hero six units straight ahead,
    // whichever way the patrol is heading.
    Place(piere, guard->transform().position() + guard->transform().rotation() * Vec3{0, 0, 6});
    ASSERT_TRUE(StepUntilState(guard, "Chase", 1));
    ASSERT_TRUE(StepUntilState(guard, "Attack", 5));
    // The 50 points are already gone when the Attack state is first seen, while the hit effect is
    // counted only after the state has given way to AttackReload.
    EXPECT_FLOAT_EQ(piere->health, healthBefore - 50);
    const int effects = HitEffects();
    ASSERT_TRUE(StepUntilState(guard, "AttackReload", 2));
    EXPECT_EQ(HitEffects(), effects + 1);
    // The effect lands on the last of the hero's markers, the one at its strike height.
    const GameObject* marker = piere->GetHitLocationsList().back().Get();
    const AttackState* attack = AnimatorOf(guard)->GetBehaviour<AttackState>(true);
    ASSERT_TRUE(marker && attack);
    EXPECT_EQ(attack->prefabLocation.Get(), marker);

    Place(piere, {0, 0.05f, 23});
    ASSERT_TRUE(StepUntilState(guard, "ReturnBack", 3));
    ASSERT_TRUE(StepUntilState(guard, "TurnToWaypoint", 10));
    EXPECT_LT(Flat(guard->transform().position(), post), 0.8f);
    EXPECT_FALSE(AnimatorOf(guard)->GetBool("isPlayerVisible"));
}

TEST_F(EnemyBehaviourTest, AMeleeHitReachesFiveUnitsAndItsEffectNeedsTheHeroStillThere) {
    struct Case {
        float atEntry, atExit;
        bool hurt, effect;
    };
    // The first two cases sit just inside and just outside the reach of five. The third is struck
    // at 4 on entry but stands at 6 by the exit, so he loses health and no effect appears.
    for (const Case& c : {Case{4.98f, 4.98f, true, true}, Case{5.03f, 5.03f, false, false},
                          Case{4, 6, true, false}}) {
        SCOPED_TRACE(c.atEntry);
        Enemy* orc = Rooted(Spawn("GreenOrc", {10, 0.05f, -10}));
        Place(piere, {10, 0.05f, -10 + c.atEntry});
        engine->StepSeconds(0.1);
        const float before = piere->health;
        const int effects = HitEffects();
        // The state is forced so that the strike also runs at 5.03, where the distance alone
        // should rule out the harm.
        AnimatorOf(orc)->Play("Attack");
        ASSERT_TRUE(StepUntilState(orc, "Attack", 0.1));
        EXPECT_EQ(piere->health < before, c.hurt);
        // This move has to fall between the entry, which has dealt its damage, and the exit, which
        // decides on the effect.
        Place(piere, {10, 0.05f, -10 + c.atExit});
        ASSERT_TRUE(StepUntilState(orc, "AttackReload", 2));
        EXPECT_EQ(HitEffects() > effects, c.effect);
        Destroy(&orc->gameObject());
        ParkHeroes();
        engine->Step();
    }
}

TEST_F(EnemyBehaviourTest, DebuffCastersFreezeTheAcidSnakePoisonsAndAnAntidoteWards) {
    struct Case {
        const char* kind;
        bool antidote;
        int freezes, poisons;
    };
    for (const Case& c : {Case{"SnowGoblin", false, 1, 0}, Case{"AcidSnake", false, 0, 1},
                          Case{"AcidSnake", true, 0, 0}, Case{"GreenOrc", false, 0, 0}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.antidote ? " antidote" : ""));
        // Set in each case, with false as well, because the same hero serves them all and the
        // antidote of the third must not reach the fourth.
        piere->SetAntidote(c.antidote);
        Enemy* enemy = Rooted(Spawn(c.kind, {10, 0.05f, 10}));
        Place(piere, {10, 0.05f, 11.5f});
        ASSERT_TRUE(StepUntilState(enemy, "Attack", 2));
        int freezes = 0, poisons = 0;
        for (Debuff* d : DebuffController::DebuffsOf(piere->gameObject())) {
            // Counting the debuffs instead of looking for one means that a single strike adding
            // two of a kind also fails.
            freezes += dynamic_cast<FreezedDebuff*>(d) != nullptr;
            poisons += dynamic_cast<PoisonedDebuff*>(d) != nullptr;
        }
        EXPECT_EQ(freezes, c.freezes);
        EXPECT_EQ(poisons, c.poisons);
        Destroy(&enemy->gameObject());
        // The debuffs belong to the hero and not to the enemy just destroyed; left on him they
        // would be counted in the next case.
        DebuffController::DestroyDebuffsOf(piere->gameObject());
        ParkHeroes();
        engine->StepSeconds(0.1);
    }
}

TEST_F(EnemyBehaviourTest, AnInterruptedWaitResumesFromTheTimeItCounted) {
    Enemy* orc = Rooted(Spawn("GreenOrc", {10, 0.05f, -10}));
    Place(piere, {10, 0.05f, -2});  // seen, out of reach
    engine->StepSeconds(0.2);
    AnimatorOf(orc)->Play("AttackReload");
    engine->StepSeconds(0.4);  // of a 0.6 s wait
    AnimatorOf(orc)->Play("Chase");
    engine->StepSeconds(0.2);
    AnimatorOf(orc)->Play("AttackReload");
    ASSERT_TRUE(StepUntilState(orc, "AttackReload", 0.1));
    // The count is now about 0.4 + 0.15 = 0.55 s, short of 0.6, and the further 0.1 s takes it
    // past. Had the 0.2 s in Chase counted, the wait would be over here; had it begun again from
    // zero, it would still be running at the last check.
    engine->StepSeconds(0.15);
    EXPECT_EQ(StateOf(orc), "AttackReload");
    engine->StepSeconds(0.1);
    EXPECT_EQ(StateOf(orc), "Chase");
}

TEST_F(EnemyBehaviourTest, TheWizardChaseEndsAtOnceWhenHeVanishesAndOnlyShootersMeasureHim) {
    struct Case {
        const char* kind;
        bool measures;
    };
    for (const Case& c : {Case{"GreenOrc", false}, Case{"Shooter", true}}) {
        SCOPED_TRACE(c.kind);
        Enemy* enemy = Spawn(c.kind, {10, 0.05f, 0});
        Place(lamlin, {10, 0.05f, 25});
        engine->StepSeconds(0.1);
        AIOf(enemy)->AttackedByWizard();
        ASSERT_TRUE(StepUntilState(enemy, "ChaseWizard", 0.2));
        engine->StepSeconds(0.3);
        Animator* a = AnimatorOf(enemy);
        EXPECT_GT(a->GetFloat("wizardChaseTime"), 0.2f);
        // Only a kind that measures the wizard brings this parameter below 100; the orc's stays at
        // 100 or more though he stands 25 units away.
        EXPECT_EQ(a->GetFloat("attackDistance") < 100, c.measures);
        lamlin->isInvisible = true;
        engine->StepSeconds(0.1);
        EXPECT_EQ(StateOf(enemy), "ReturnBack");
        EXPECT_FALSE(a->GetBool("isDistanceAttacked"));
        EXPECT_FLOAT_EQ(a->GetFloat("wizardChaseTime"), 0);
        // The wizard is shared by both cases and must be visible again for the second chase to
        // start.
        lamlin->isInvisible = false;
        Destroy(&enemy->gameObject());
        ParkHeroes();
        engine->Step();
    }
}

TEST_F(EnemyBehaviourTest, ALittleDemonJumpsToTheHeroFacingHisWayAndJumpsHomeToItsBirthplace) {
    const Vec3 birth{-10, 0.05f, 10};
    auto* demon = dynamic_cast<LittleDemon*>(Spawn("LittleDemon", birth));
    ASSERT_NE(demon, nullptr);
    EXPECT_EQ(demon->GetInitialteleportationPosition(), birth);
    Place(piere, {-10, 0.05f, 16});
    // The demon comes along +z, so a hero turned 90 degrees tells his facing apart from the
    // direction of the jump.
    piere->transform().SetRotation(EulerToQuat({0, 90, 0}));
    ASSERT_TRUE(StepUntilState(demon, "JumpToHero", 1));
    const Quat facing = piere->transform().rotation();
    ASSERT_TRUE(StepUntilState(demon, "Stunned", 1));
    EXPECT_LT(Flat(demon->transform().position(), piere->transform().position()), 0.3f);
    EXPECT_LT(Angle(demon->transform().rotation(), facing), 1.0f);
    ParkHeroes();
    ASSERT_TRUE(StepUntilState(demon, "JumpHome", 5));
    ASSERT_TRUE(StepUntilState(demon, "Idle", 1));
    EXPECT_LT(glm::distance(demon->transform().position(), birth), 1e-4f);
}

TEST_F(EnemyBehaviourTest, ACorneredThrowerReportsNoPathAndStaysWhereItIs) {
    // The hero stands 2.5 units away on the side of lower z, leaving the thrower between him and
    // the corner. It goes to Reload with noPath set instead of running.
    Enemy* thrower = Spawn("Thrower", {30, 0.05f, 30.5f});
    const Vec3 start = thrower->transform().position();
    Place(nora, {30, 0.05f, 28});
    ASSERT_TRUE(StepUntilState(thrower, "Reload", 1));
    EXPECT_TRUE(AnimatorOf(thrower)->GetBool("noPath"));
    EXPECT_LT(Flat(thrower->transform().position(), start), 0.1f);
}

TEST_F(EnemyBehaviourTest, AThrowerInTheOpenFleesTwentyUnitsFromItsTarget) {
    Enemy* thrower = Spawn("Thrower", {15, 0.05f, -20});
    Place(nora, {15, 0.05f, -23});
    ASSERT_TRUE(StepUntilState(thrower, "Runaway", 1));
    EXPECT_FALSE(AnimatorOf(thrower)->GetBool("noPath"));
    ASSERT_TRUE(StepUntilState(thrower, "TurnBack", 8));
    // The hero began three units away and has not moved, so the distance was gained by the run
    // alone.
    EXPECT_GT(Flat(thrower->transform().position(), nora->transform().position()), 20);
}

TEST_F(EnemyBehaviourTest, TheShamanWithTwoChargesHealsTwiceInTheWholeLevel) {
    Enemy* first = Spawn("SnowGoblin", {-12, 0.05f, 0});
    Enemy* second = Spawn("SnowGoblin", {-18, 0.05f, 0});
    // The shaman lists its goblins before its first frame, as its template would.
    GameObject* mage =
        Instantiate("Prefabs/Enemies/SnowMage", Vec3{-15, 0.05f, 0}, Quat{1, 0, 0, 0});
    auto* ai = mage->GetComponent<SnowMageAI>();
    ai->goblins = {first, second};
    engine->Step();
    ASSERT_FLOAT_EQ(ai->healCharges, 2);
    // No frame runs between the blows, so the heals happen within them. The first two each spend a
    // charge and leave the goblin at 150; the third finds none left, and 150 - 80 = 70 stays.
    for (Enemy* goblin : {first, second, first}) goblin->DecreaseHealth(80);
    EXPECT_FLOAT_EQ(first->GetHealth(), 70);
    EXPECT_FLOAT_EQ(second->GetHealth(), 150);
    EXPECT_FLOAT_EQ(ai->healCharges, 0);
}

}  // namespace
}  // namespace vm::test
