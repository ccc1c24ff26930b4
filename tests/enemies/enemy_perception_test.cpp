// What enemies see: the nearest hero, invisibility, ghosts, walls, the patrol's
// forward sight and the sight ranges of the AI kinds.

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_arena_fixture.h"

namespace vm::test {
namespace {

// Checks an enemy's senses apart from its behaviour. Each test spawns a watcher whose animator is
// disabled, so it stays where it was put, then moves heroes around it and steps the engine for a
// few tenths of a second before asking what was noticed. The answers are read from two places: the
// visibility flag on the animator and the targeted hero and distance on the AI. Tests that loop
// over several kinds share one arena, so a round has to destroy its enemy before the next one
// begins.
class EnemyPerceptionTest : public EnemyArenaTest {
  protected:
    /// An enemy whose senses run while its conduct stands still.
    Enemy* Watcher(const std::string& kind, Vec3 position, float yaw = 0) {
        Enemy* enemy = Spawn(kind, position, yaw);
        AnimatorOf(enemy)->SetEnabled(false);
        return enemy;
    }
    // The flag is an animator parameter that the senses go on writing while the animator is
    // disabled, so it can be read here although no state follows from it.
    bool Sees(Enemy* enemy) { return AnimatorOf(enemy)->GetBool("isPlayerVisible"); }
    GameObject* Target(Enemy* enemy) { return AIOf(enemy)->targetedHero.Get(); }
};

TEST_F(EnemyPerceptionTest, EachKindOfSensesHasItsSightRange) {
    struct Case {
        const char* kind;
        float range;
    };
    for (const Case& c : {Case{"GreenOrc", 14}, Case{"LanceRat", 10}, Case{"CastelGuardian", 28},
                          Case{"Shooter", 10}, Case{"Thrower", 10}, Case{"SnowMage", 14}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_FLOAT_EQ(AIOf(Watcher(c.kind, {0, 0.05f, 0}))->maxDistanceToCheck, c.range);
    }
}

TEST_F(EnemyPerceptionTest, OfTwoHeroesAtTheSameDistanceTheEarlierOneIsTargeted) {
    Enemy* orc = Watcher("GreenOrc", {10, 0.05f, 0});
    Place(nora, {10, 0.05f, 3});
    Place(piere, {10, 0.05f, -3});
    // Both heroes stand exactly 3 units away, so distance cannot decide and the tie has to fall to
    // the earlier hero.
    engine->StepSeconds(0.3);
    EXPECT_EQ(Target(orc), &nora->gameObject());
    EXPECT_NEAR(AIOf(orc)->GetCurrentDistance(), 3, 0.05f);
}

TEST_F(EnemyPerceptionTest, AnInvisibleNearestHeroIsTargetedOnlyByThoseWhoSeeTheInvisible) {
    struct Case {
        const char* kind;
        bool takesTheWizard;
    };
    for (const Case& c :
         {Case{"GreenOrc", false}, Case{"SnowMage", true}, Case{"SnowSorceres", true}}) {
        SCOPED_TRACE(c.kind);
        ParkHeroes();
        // The round before left the wizard invisible. He must start visible and parked, so that
        // Nora is the first target in this round too.
        lamlin->isInvisible = false;
        Enemy* enemy = Watcher(c.kind, {10, 0.05f, 0});
        Place(nora, {10, 0.05f, 4});
        engine->StepSeconds(0.2);
        ASSERT_EQ(Target(enemy), &nora->gameObject());
        lamlin->isInvisible = true;
        Place(lamlin, {12, 0.05f, 0});
        engine->StepSeconds(0.2);
        // The wizard at 2 units is nearer than Nora at 4. The distance reads 2 even for the orc,
        // which keeps Nora as its target: it is measured to the nearest hero, seen or not.
        EXPECT_NEAR(AIOf(enemy)->GetCurrentDistance(), 2, 0.05f);
        EXPECT_EQ(Target(enemy), c.takesTheWizard ? &lamlin->gameObject() : &nora->gameObject());
        EXPECT_TRUE(Sees(enemy));
        Destroy(&enemy->gameObject());
        engine->Step();
    }
    lamlin->isInvisible = false;
}

TEST_F(EnemyPerceptionTest, AWallHidesAHeroFromAllButGhosts) {
    struct Case {
        const char* kind;
        bool sees;
    };
    for (const Case& c : {Case{"Ghost", true}, Case{"GreenOrc", false}}) {
        SCOPED_TRACE(c.kind);
        Enemy* enemy = Watcher(c.kind, {0, 0.05f, 17.5f});
        Place(nora, {0, 0.05f, 17.5f - 3});
        engine->StepSeconds(0.1);
        ASSERT_TRUE(Sees(enemy));  // in the open first
        // The wall lies across z = 20, between the enemy at 17.5 and the hero at 23. The gap is
        // 5.5 units, well inside the orc's range of 14, so distance cannot explain the lost sight.
        Place(nora, {0, 0.05f, 23});
        engine->StepSeconds(0.1);
        EXPECT_EQ(Sees(enemy), c.sees);
        Destroy(&enemy->gameObject());
        ParkHeroes();
        engine->Step();
    }
}

TEST_F(EnemyPerceptionTest, APatrolSeesOnlyAheadAndAsFarAsItsKindLooks) {
    struct Case {
        const char* kind;
        float range;
    };
    for (const Case& c : {Case{"LanceRat", 10}, Case{"CastelGuardian", 28}}) {
        SCOPED_TRACE(c.kind);
        Enemy* patrol = Watcher(c.kind, {10, 0.05f, -15});
        Place(nora, {10, 0.05f, -18});  // behind it: nothing changes
        engine->StepSeconds(0.1);
        EXPECT_FALSE(Sees(patrol));
        // For LanceRat this is z = -3.5, or 11.5 units away against a range of 10. The next place
        // ahead is z = -6.5, or 8.5 units away.
        Place(nora, {10, 0.05f, -15 + c.range + 1.5f});  // ahead, too far
        engine->StepSeconds(0.1);
        EXPECT_FALSE(Sees(patrol));
        Place(nora, {10, 0.05f, -15 + c.range - 1.5f});  // ahead, in range
        engine->StepSeconds(0.1);
        EXPECT_TRUE(Sees(patrol));
        Place(nora, {10, 0.05f, -18});  // behind again: it keeps what it saw
        engine->StepSeconds(0.1);
        EXPECT_TRUE(Sees(patrol));
        // Being behind does not end a sighting, but leaving the range does: LanceRat's hero is now
        // at z = -26.5, again 11.5 units off.
        Place(nora, {10, 0.05f, -15 - c.range - 1.5f});  // out of range, behind
        engine->StepSeconds(0.1);
        EXPECT_FALSE(Sees(patrol));
        Destroy(&patrol->gameObject());
        ParkHeroes();
        engine->Step();
    }
}

TEST_F(EnemyPerceptionTest, APatrolNeverSeesTheInvisibleWizard) {
    Enemy* rat = Watcher("LanceRat", {10, 0.05f, -15});
    Place(lamlin, {10, 0.05f, -10});
    engine->StepSeconds(0.1);
    ASSERT_TRUE(Sees(rat));
    // Invisibility also ends a sighting already made, unlike stepping behind the patrol, which
    // leaves it standing.
    lamlin->isInvisible = true;
    engine->StepSeconds(0.1);
    EXPECT_FALSE(Sees(rat));
    lamlin->isInvisible = false;
}

}  // namespace
}  // namespace vm::test
