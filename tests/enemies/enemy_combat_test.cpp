// Heroes against enemies: the blows that kill, ghosts, death and the gear drop.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_arena_fixture.h"
#include "enemies/stone_golem.h"
#include "heroes/fireball.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/particle_system.h"
#include "progress/gear.h"

namespace vm::test {
namespace {

// Sets heroes' blows against enemies and follows a death from the last blow to the body's removal
// and the gear it may leave. Tests of damage use dummies whose animator and AI are off, so that
// the target stays in the line of the swing or the ball. Tests of targeting, the death sequence
// and the deadly layer keep the enemy fully running, because the behaviour they check comes from
// it.
class EnemyCombatTest : public EnemyArenaTest {
  protected:
    /// An enemy that stands still whatever happens: its senses and conduct are off.
    Enemy* Dummy(const std::string& kind, Vec3 position) {
        Enemy* enemy = Spawn(kind, position);
        // Switched off only after Spawn has run the enemy's first frame, so it has started up
        // normally before it is frozen.
        AnimatorOf(enemy)->SetEnabled(false);
        AIOf(enemy)->SetEnabled(false);
        return enemy;
    }
    void Fireball(Vec3 from, Vec3 at) {
        GameObject* ball = Instantiate("Prefabs/Effects/Fireball", from, Quat{1, 0, 0, 0});
        // The leading :: is needed because inside this method the plain name means the method
        // itself.
        auto* f = ball->GetComponent<::Fireball>();
        f->SetFireballDirection(at);
        f->SetFireballPower(lamlin->GetHitPower());
        // The ball needs frames to fly and hit; with this second inside the helper, callers can
        // read the health as soon as it returns.
        engine->StepSeconds(1.0);
    }
    static int DroppedGears() {
        int n = 0;
        for (const Gear* gear : FindObjectsOfType<Gear>())
            n += gear->columnNumber == Gear::kDroppedColumn;
        return n;
    }
};

TEST_F(EnemyCombatTest, TheHammerAndTheFireballKillAnOrcInTheBlowsTheirPowerGives) {
    Place(piere, {0, 0.05f, 0});
    engine->StepSeconds(0.2);
    Enemy* orc = Dummy("GreenOrc", {0, 0.05f, 1.8f});
    // Rounded up because a last partial blow still kills: with a power of 25, 60 health takes
    // three, leaving 10 after the second. At least two are required so that the check for a living
    // orc follows a real hit.
    const int blows = static_cast<int>(std::ceil(60 / piere->GetHitPower()));
    ASSERT_GE(blows, 2);
    Activate(piere);
    for (int i = 0; i < blows - 1; ++i) SwingOnce();
    EXPECT_FALSE(orc->IsDead());
    SwingOnce();
    EXPECT_TRUE(orc->IsDead());

    Enemy* second = Dummy("GreenOrc", {6, 0.05f, 8});
    const int fireballs = static_cast<int>(std::ceil(60 / lamlin->GetHitPower()));
    for (int i = 0; i < fireballs - 1; ++i) Fireball({6, 1, 4}, {6, 1, 8});
    EXPECT_FALSE(second->IsDead());
    EXPECT_FLOAT_EQ(second->GetHealth(), 60 - (fireballs - 1) * lamlin->GetHitPower());
    Fireball({6, 1, 4}, {6, 1, 8});
    EXPECT_TRUE(second->IsDead());
}

TEST_F(EnemyCombatTest, AGhostTakesNoHarmUnlessTheAttackerCarriesTheGhostSlayerMark) {
    Place(piere, {0, 0.05f, 0});
    engine->StepSeconds(0.2);
    Enemy* ghost = Dummy("Ghost", {0, 0.05f, 1.8f});
    Activate(piere);
    SwingOnce();
    Fireball({0, 1, 6}, {0, 1, 1.8f});
    EXPECT_FLOAT_EQ(ghost->GetHealth(), 100);
    piere->SetGhostSlayer(true);
    SwingOnce();
    // Exactly one blow is missing, so the swing and the fireball before the mark left nothing
    // behind to be taken later.
    EXPECT_FLOAT_EQ(ghost->GetHealth(), 100 - piere->GetHitPower());
}

TEST_F(EnemyCombatTest, AFireballHitMakesTheWizardTheTargetEvenAGhostsUntilTheNextStep) {
    Place(nora, {10, 0.05f, 2});
    Place(lamlin, {10, 0.05f, 12});
    Enemy* ghost = Spawn("Ghost", {10, 0.05f, 4});
    engine->StepSeconds(0.1);
    CommonAI* ai = AIOf(ghost);
    ASSERT_EQ(ai->targetedHero.Get(), &nora->gameObject());
    // The target and the flag change within this call, before any frame. The next frames let the
    // ghost's own AI choose again, and it returns to Nora, two units away against the wizard's
    // eight.
    ai->AttackedByWizard();
    EXPECT_EQ(ai->targetedHero.Get(), &lamlin->gameObject());
    EXPECT_TRUE(AnimatorOf(ghost)->GetBool("isDistanceAttacked"));
    engine->StepSeconds(0.05);
    EXPECT_EQ(ai->targetedHero.Get(), &nora->gameObject());
}

TEST_F(EnemyCombatTest, ADeadEnemyStopsPlaysItsDeathAndLeavesItsEffectAt1_9AndGoesAt2) {
    Enemy* orc = Spawn("GreenOrc", {5, 0.05f, 5});
    Ref<GameObject> body = &orc->gameObject();
    engine->StepSeconds(0.1);
    const size_t effectsBefore = FindObjectsOfType<ParticleSystem>().size();
    orc->DecreaseHealth(1000);
    engine->StepSeconds(0.1);
    EXPECT_EQ(StateOf(orc), "Die");
    EXPECT_FALSE(orc->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_TRUE(orc->GetComponent<Rigidbody>()->isKinematic);
    // The checks fall around 1.8, 1.95 and 2.07 s after the blow: before the effect, between
    // effect and removal, and after the removal.
    engine->StepSeconds(1.7);
    EXPECT_EQ(FindObjectsOfType<ParticleSystem>().size(), effectsBefore);
    engine->StepSeconds(0.15);
    ASSERT_TRUE(body);
    EXPECT_GT(FindObjectsOfType<ParticleSystem>().size(), effectsBefore);
    engine->StepSeconds(0.12);
    EXPECT_FALSE(body);
}

TEST_F(EnemyCombatTest, About22In100DeathsDropAGearAboveTheBodyAndSummonedRatsNever) {
    struct Case {
        const char* kind;
        int low, high;  // bounds on the drops of 300 deaths
    };
    // 300 draws of a 22 % chance: the mean is 66 and the bounds lie past 4.5 sigmas.
    for (const Case& c : {Case{"GreenOrc", 34, 98}, Case{"SummoningRat", 0, 0}}) {
        SCOPED_TRACE(c.kind);
        const int before = DroppedGears();
        for (int batch = 0; batch < 6; ++batch) {
            for (int i = 0; i < 50; ++i) {
                // Fifty bodies stand in five rows of ten, two units apart, with x from -10 to 8
                // and z from 8 to 16.
                Enemy* e = Dummy(c.kind, {-10.0f + (i % 10) * 2, 0.05f, 8.0f + (i / 10) * 2.0f});
                e->Death();
            }
            // Longer than the two seconds a body remains, so each batch is gone before the next
            // takes its places and before the drops are counted.
            engine->StepSeconds(2.1);
        }
        const int drops = DroppedGears() - before;
        EXPECT_GE(drops, c.low);
        EXPECT_LE(drops, c.high);
    }
    // There is no filter by column here, so a gear placed in the arena itself would have to lie at
    // this height too.
    for (const Gear* gear : FindObjectsOfType<Gear>())
        EXPECT_NEAR(gear->transform().position().y, 0.05f + Enemy::kGearOffset.y, 0.3f);
}

TEST_F(EnemyCombatTest, AStoneGolemDiesOnTheDeadlyLayerAndAFastGolemDoesNot) {
    Enemy* golem = Spawn("StoneGolem", {-30, 0.05f, -25});
    Enemy* fast = Spawn("FastStoneGolem", {-28, 0.05f, -25});
    engine->StepSeconds(0.1);
    for (Enemy* e : {golem, fast})
        e->transform().SetPosition({e->transform().position().x, 0.05f, -30});
    engine->StepSeconds(0.2);
    EXPECT_TRUE(golem->IsDead());
    // Full health on a dead golem shows that the layer kills outright and not by damage.
    EXPECT_FLOAT_EQ(golem->GetHealth(), 100);
    EXPECT_FALSE(fast->IsDead());
}

}  // namespace
}  // namespace vm::test
