// The boss through the real loop: what kills it, its sinking death and the win
// that follows, its slow shot, the wraiths it summons for a fireball, and its
// stun while both lightnings of its arena are on (driven here by plain objects
// and by the lightning reading the arena offers).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/checkpoint_manager.h"
#include "core/game_manager.h"
#include "enemies/boss.h"
#include "enemies/boss_ai.h"
#include "enemies/boss_behaviours.h"
#include "enemies/enemy_arena_fixture.h"
#include "enemies/enemy_roster.h"
#include "enemies/i_arena_lightning.h"
#include "enemies/projectiles/straight_projectile.h"
#include "enemies/shooter.h"
#include "platform/core/time.h"

/// A lightning that says whether it burns, as the arena's switches will.
class BossTestLightning : public vm::Component, public IArenaLightning {
  public:
    // Starts lit, so a test that wants a shown but unlit lightning has to clear it.
    bool on = true;
    bool IsLightningOn() const override { return on; }
    static void Reflect(vm::FieldList<BossTestLightning>&) {}
};
VM_REGISTER_COMPONENT(BossTestLightning, vm::Component)

namespace vm::test {
namespace {

// Puts a boss at the origin with two plain objects as its lightnings, both off, so each test
// starts with the boss unstunned and switches them on itself. A lightning without an
// IArenaLightning counts as on while its object is active.
class BossTest : public EnemyArenaTest {
  protected:
    void SetUp() override {
        EnemyArenaTest::SetUp();
        first = CreateGameObject("FirstLightning");
        second = CreateGameObject("SecondLightning");
        first->SetActive(false);
        second->SetActive(false);
        // Spawn hands back an Enemy; the cast gives null if the kind is not a Boss, and the assert
        // then stops the test before its body.
        boss = dynamic_cast<Boss*>(Spawn("Boss", {0, 0, 0}));
        ASSERT_NE(boss, nullptr);
        ai = boss->GetComponent<BossAI>();
        ASSERT_NE(ai, nullptr);
        ai->firstLightning = Ref<GameObject>(first);
        ai->secondLightning = Ref<GameObject>(second);
    }
    GameState State() const { return GameManager::Instance->state; }
    static int Shots() { return static_cast<int>(FindObjectsOfType<StraightProjectile>().size()); }
    template <class T>
    static int Count() {
        return static_cast<int>(FindObjectsOfType<T>().size());
    }
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    Boss* boss = nullptr;
    BossAI* ai = nullptr;
};

TEST_F(BossTest, ItIsBornWithItsNumbersLargerThanAHeroAndItsDeathPiecesLetGo) {
    EXPECT_FLOAT_EQ(boss->health, 400);
    EXPECT_FLOAT_EQ(boss->spitPower, 20);
    EXPECT_FLOAT_EQ(boss->power, 50);
    EXPECT_FLOAT_EQ(ai->maxDistanceToCheck, 15);
    ASSERT_TRUE(boss->blackHole && boss->blackHoleExploison);
    // With no parent, the black hole is not carried down by the sinking body.
    EXPECT_EQ(boss->blackHole->transform().parent(), nullptr);
    EXPECT_FALSE(boss->blackHole->activeSelf());
    EXPECT_FALSE(boss->blackHoleExploison->activeSelf());
    EXPECT_GT(boss->transform().lossyScale().y, 1.2f) << "it towers over the heroes";
}

// The first blow must leave the boss alive; the second blow, or the switch, must then kill it.
struct KillCase {
    const char* name;
    float firstBlow, secondBlow;
    bool killSwitch;
};

class BossKillTest : public BossTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(BossKillTest, ItSinksToMinusFiveAndTheLevelIsWonOneAndAHalfSecondsLater) {
    const KillCase& c = GetParam();
    // In the "Blows" case 400 - 250 leaves 150, and the second blow of 150 brings health to
    // exactly 0, which must already count as death. In "KillSwitch" 390 is left and the second
    // blow is 0, so only the switch can kill.
    boss->DecreaseHealth(c.firstBlow);
    engine->Step();
    ASSERT_FALSE(boss->IsDead());
    if (c.killSwitch) boss->die = true;
    boss->DecreaseHealth(c.secondBlow);
    engine->Step();
    ASSERT_TRUE(boss->IsDead());
    // The switch is used up by the death and reads false again.
    EXPECT_FALSE(boss->die);
    EXPECT_TRUE(boss->blackHole->activeSelf());
    // A blow to the sinking body starts nothing more.
    boss->DecreaseHealth(100);

    // At 1.5 units per second from the floor, the sinking takes about 3.3 s.
    const double sinking = 5 / boss->downMovingSpeed;
    // 5 / 1.5 is about 3.33 s, so this looks at about 3.13 s, when the body is near -4.7, and the
    // next step at about 3.43 s, when it is past -5.
    engine->StepSeconds(sinking - 0.2);
    EXPECT_GT(boss->transform().position().y, Boss::kSunkHeight);
    EXPECT_TRUE(boss->blackHole->activeSelf());
    engine->StepSeconds(0.3);
    EXPECT_LE(boss->transform().position().y, Boss::kSunkHeight);
    EXPECT_FALSE(boss->blackHole->activeSelf());
    EXPECT_TRUE(boss->blackHoleExploison->activeSelf());
    // The win is due at about 3.33 + 1.5 = 4.83 s. This step ends near 4.73 s, still in play, and
    // the next near 5.03 s, after the win.
    engine->StepSeconds(1.3);
    EXPECT_EQ(State(), GameState::Active);
    engine->StepSeconds(0.3);
    EXPECT_EQ(State(), GameState::Win) << "no exit point is needed";
    EXPECT_EQ(Count<Boss>(), 1) << "the body stays below the floor";
}

INSTANTIATE_TEST_SUITE_P(Ways, BossKillTest,
                         ::testing::Values(KillCase{"Blows", 250, 150, false},
                                           KillCase{"KillSwitch", 10, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossTest, ItsWinWaitsForPlayToGoOnWhenAHeroFellMeanwhile) {
    // Saved while the boss still lives and play is active, so that the load further down has a
    // checkpoint to return to.
    CheckpointManager::Instance->SaveCheckpointInformation();
    boss->DecreaseHealth(1000);
    // About 1.2 s of the 1.5 s wait have gone by here, which leaves roughly 0.3 s.
    engine->StepSeconds(5 / boss->downMovingSpeed + 1.2);
    // A hero falls just before the win; the checkpoint panel stops time.
    GameManager::Instance->ChangeState(GameState::WaitForCheckpointLoad);
    engine->StepFrames(3);
    EXPECT_EQ(Time::timeScale(), 0);
    CheckpointManager::Instance->LoadCheckpointInformation();
    Time::SetTimeScale(1);  // as the panel does once it has closed
    engine->StepSeconds(0.1);
    EXPECT_EQ(State(), GameState::Active) << "its 1.5 s had not passed when time stopped";
    // Only about 0.6 s of play have passed since time stopped, so a win here shows that the wait
    // went on from where it was and did not start over.
    engine->StepSeconds(0.5);
    EXPECT_EQ(State(), GameState::Win);
}

struct ShotCase {
    const char* kind;
    const char* state;
    // Seconds the state must last before its shot leaves.
    double windUp;
};

class ShotTimingTest : public EnemyArenaTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotTimingTest, AShootingStateFiresOncePerVisitAfterItsWindUpAndNothingWhenLeftSooner) {
    const ShotCase& c = GetParam();
    // The heroes stand far beyond its sight, so no visit starts by itself; the
    // nearest of them is still its target.
    Enemy* shooter = Rooted(Spawn(c.kind, {20, 0.05f, 10}));
    Animator* animator = AnimatorOf(shooter);
    // The two frames in "Idle" let the animator leave the shooting state before the next visit
    // begins.
    auto visit = [&](double seconds) {
        animator->Play(c.state);
        engine->StepSeconds(seconds);
        animator->Play("Idle");
        engine->StepFrames(2);
    };
    // Each visit stops 0.06 s short of the shot. Three of them add up to more than one wind-up (3
    // × 0.14 = 0.42 s against 0.2 s for the Shooter), so time carried over from visit to visit
    // would show as a shot.
    for (int i = 0; i < 3; ++i) visit(c.windUp - 0.06);
    EXPECT_EQ(static_cast<int>(FindObjectsOfType<StraightProjectile>().size()), 0);
    // For the Shooter this visit lasts 0.4 s, twice its wind-up, and must still give a single
    // shot.
    visit(c.windUp + 0.2);
    const int once = static_cast<int>(FindObjectsOfType<StraightProjectile>().size());
    EXPECT_EQ(once, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShotTimingTest,
                         ::testing::Values(ShotCase{"Shooter", "Shoot", 0.2},
                                           ShotCase{"Boss", "Shoot", 1.1}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(BossTest, AFireballOnItSummonsAWraithAndALightAtEverySummoningPoint) {
    const size_t points = ai->instantiationPointTransforms.size();
    // With a single point, one wraith in all could not be told from one at every point.
    ASSERT_GE(points, 2u);
    ai->AttackedByWizard();
    ASSERT_TRUE(StepUntilState(boss, "Summon", 1));
    // The request is already cleared when the state is entered.
    EXPECT_FALSE(AnimatorOf(boss)->GetBool("isDistanceAttacked"));
    EXPECT_EQ(Count<WraithSword>(), 0) << "they come as the state ends";
    ASSERT_TRUE(StepUntilState(boss, "Reload", 3));
    EXPECT_EQ(static_cast<size_t>(Count<WraithSword>()), points);
    // The total alone would also fit wraiths all gathered at one point, so each point must have
    // one within 0.8 of it.
    for (const Ref<Transform>& point : ai->instantiationPointTransforms) {
        const auto wraiths = FindObjectsOfType<WraithSword>();
        EXPECT_TRUE(std::any_of(wraiths.begin(), wraiths.end(), [&](const WraithSword* w) {
            return Flat(w->transform().position(), point->position()) < 0.8f;
        }));
    }
}

TEST_F(BossTest, BothLightningsOnStunItBobbingAboutWhereItStoodAndItComesBackExactly) {
    // This is about 42 units from the boss, well past its maxDistanceToCheck of 15.
    Place(piere, {30, 0.05f, 30});
    engine->StepFrames(3);
    // Taken after the frames above, as the height the bobbing is measured from and the place the
    // boss must return to.
    const Vec3 stood = boss->transform().position();
    first->SetActive(true);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(AnimatorOf(boss)->GetBool("bothLightningsOn"));
    second->SetActive(true);
    ASSERT_TRUE(StepUntilState(boss, "Stunned", 0.2));
    const auto* stun = AnimatorOf(boss)->GetBehaviour<StunBehaviour>();
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(boss->transform().Find("StunMark")->gameObject().activeSelf());
    float low = stood.y, high = stood.y;
    // Three seconds at 60 steps a second; the extremes are only right if the bob reaches its top
    // and its bottom within that time.
    for (int i = 0; i < 60 * 3; ++i) {
        engine->Step();
        low = std::min(low, boss->transform().position().y);
        high = std::max(high, boss->transform().position().y);
    }
    EXPECT_NEAR(high, stood.y + stun->offset, 1e-3f);
    EXPECT_NEAR(low, stood.y - stun->offset, 1e-3f);

    // Either lightning going out ends the stun.
    second->SetActive(false);
    ASSERT_TRUE(StepUntilState(boss, "Idle", 0.2));
    EXPECT_FALSE(AnimatorOf(boss)->GetBool("bothLightningsOn"));
    // The stun can end at any point of the bob, so the boss has to be put back at the noted
    // position, not left where the bob had taken it.
    EXPECT_EQ(boss->transform().position(), stood);
    EXPECT_FALSE(boss->transform().Find("StunMark")->gameObject().activeSelf());
}

TEST_F(BossTest, ALightningThatSaysItIsOutDoesNotStunEvenWhenShown) {
    first->SetActive(true);
    second->SetActive(true);
    // Only the second lightning gets a reading; the first still counts as on just by being active.
    auto* reading = second->AddComponent<BossTestLightning>();
    reading->on = false;
    engine->StepSeconds(0.3);
    EXPECT_FALSE(AnimatorOf(boss)->GetBool("bothLightningsOn"));
    reading->on = true;
    engine->StepFrames(3);
    EXPECT_TRUE(AnimatorOf(boss)->GetBool("bothLightningsOn"));
}

// The blow lands 0.4 s into the stun, while the bobbing is moving the body, and the sinking must
// take over the height from it without shifting the boss sideways.
TEST_F(BossTest, ABossKilledWhileStunnedSinksFromWhereItStood) {
    first->SetActive(true);
    second->SetActive(true);
    ASSERT_TRUE(StepUntilState(boss, "Stunned", 0.3));
    engine->StepSeconds(0.4);
    boss->DecreaseHealth(1000);
    engine->StepSeconds(5 / boss->downMovingSpeed + 0.3);
    EXPECT_LE(boss->transform().position().y, Boss::kSunkHeight);
    EXPECT_NEAR(boss->transform().position().x, 0, 1e-3f);
}

// Built on EnemyArenaTest because BossTest's SetUp would give the boss its lightnings.
class BossContentTest : public EnemyArenaTest {};

TEST_F(BossContentTest, ABossWithoutItsArenasLightningsIsReportedAndNeverStunned) {
    Enemy* boss = Spawn("Boss", {0, 0, 0});
    engine->StepSeconds(0.5);
    bool reported = false;
    // Goes through the whole journal, as the report may come at any time during the half second;
    // |= keeps an earlier match.
    for (const std::string& line : engine->journal().logs)
        reported |= line.find("BossAI/firstLightning") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(AnimatorOf(boss)->GetBool("bothLightningsOn"));
    EXPECT_NE(StateOf(boss), "Stunned");
}

}  // namespace
}  // namespace vm::test
