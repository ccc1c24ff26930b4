/*
 * Checks the rules of a single hero (energy, damage, healing, renewal, steps, upgrades and action
 * blocks) on heroes built in code, without a level or HUD. Most tests call a hero's method and
 * compare its fields, the values its events carried and the stored supply counters. Starting a
 * hero fixes its maxima, so health and fatigue are set before the first step. The blocking tests
 * also need an ActiveHero and simulated time, because blocks run out as the engine steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "heroes/hero_fixture.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/storage/preferences.h"
#include "progress/saved_progress.h"

namespace vm::test {
namespace {

class HeroTest : public EngineTest {
  protected:
    // Each call builds another hero and leaves the earlier ones in the engine, so a loop over
    // cases starts every case with untouched values.
    AlienorTheMessenger* Nora(float health = 60, float fatigue = 5) {
        return MakeHero<AlienorTheMessenger>(*engine, health, fatigue);
    }
    // Healing and renewal pause the level through the game manager when supplies run out, so tests
    // of those need one. The step lets it start before it is used.
    GameManager* Manager() {
        GameObject* o = engine->CreateGameObject("Managers");
        auto* gm = o->AddComponent<GameManager>();
        engine->Step();
        return gm;
    }
};

struct FatigueCase {
    const char* name;
    float cost;
    bool paid;
    float fatigueAfter;
    // The value sent by updateFatigue: the new fatigue when the cost is paid, or -1 when it is
    // refused.
    float signal;
};

TEST_F(HeroTest, EnergyIsPaidOnlyWhenItSuffices) {
    const std::vector<FatigueCase> cases = {
        {"exact cost leaves exactly 0", 5, true, 0, 0},
        {"0.0001 too much is refused with -1", 5.0001f, false, 5, -1},
        {"a negative cost adds beyond the maximum", -3, true, 8, 8},
        {"free action", 0, true, 5, 5},
    };
    for (const FatigueCase& c : cases) {
        SCOPED_TRACE(c.name);
        AlienorTheMessenger* nora = Nora(60, 5);
        std::vector<float> signals;
        nora->updateFatigue.AddListener([&](float f) { signals.push_back(f); });
        // A cost is paid when it is at most the current fatigue. From 5, a cost of 5 leaves 0,
        // 5.0001 changes nothing, and -3 gives 8, above the maximum, which itself stays 5. Each
        // call sends exactly one signal, refused or not.
        EXPECT_EQ(nora->CheckAndDecreaseFatigue(c.cost), c.paid);
        EXPECT_FLOAT_EQ(nora->fatigue, c.fatigueAfter);
        ASSERT_EQ(signals.size(), 1u);
        EXPECT_FLOAT_EQ(signals[0], c.signal);
        EXPECT_FLOAT_EQ(nora->GetInitialFatigue(), 5);
    }
}

TEST_F(HeroTest, TwoLethalBlowsInOneFrameRaiseDyingOnce) {
    AlienorTheMessenger* nora = Nora(10, 5);
    int dying = 0;
    std::vector<float> healths;
    nora->HeroDying.AddListener([&] { ++dying; });
    nora->updateHealth.AddListener([&](float h) { healths.push_back(h); });
    // Health is not clamped: 10 - 10 gives 0, then 0 - 7 gives -7. Both blows report health, but
    // the dying status set by the first keeps the second from raising HeroDying again. Clearing
    // that status re-arms the event although health is still below zero.
    nora->DecreaseHealth(10);
    nora->DecreaseHealth(7);
    EXPECT_EQ(dying, 1);
    EXPECT_TRUE(nora->IsDying());
    EXPECT_EQ(healths, (std::vector<float>{0, -7}));
    // A restored hero can die again.
    nora->SetDyingStatus(false);
    nora->DecreaseHealth(1);
    EXPECT_EQ(dying, 2);
}

TEST_F(HeroTest, OnlyTheDeadlyLayerKillsOnContact) {
    struct LayerCase {
        int layer;
        float healthAfter;
    };
    // Layer 15 costs 1000 health, so 60 becomes -940; the other two layers leave it alone. The
    // contact is built by hand with nothing but its layer set.
    for (const LayerCase c : {LayerCase{15, 60 - 1000}, LayerCase{9, 60}, LayerCase{0, 60}}) {
        SCOPED_TRACE(c.layer);
        AlienorTheMessenger* nora = Nora(60, 5);
        Collision contact;
        contact.layer = c.layer;
        nora->OnCollisionEnter(contact);
        EXPECT_FLOAT_EQ(nora->health, c.healthAfter);
    }
}

TEST_F(HeroTest, HealWithoutSuppliesPausesTheLevelAndChangesNothing) {
    GameManager* gm = Manager();
    AlienorTheMessenger* nora = Nora(60, 5);
    nora->DecreaseHealth(20);
    // With no supplies left, the counter must stay at 0 and not go negative, and health must stay
    // at 60 - 20 = 40. With two supplies the same call restores the full 60 and uses one.
    PlayerPrefs::SetInt(PrefKeys::HealAmmount, 0);
    nora->Heal();
    EXPECT_EQ(gm->state, GameState::Pause);
    EXPECT_FLOAT_EQ(nora->health, 40);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HealAmmount), 0);

    gm->state = GameState::Active;
    PlayerPrefs::SetInt(PrefKeys::HealAmmount, 2);
    nora->Heal();
    EXPECT_EQ(gm->state, GameState::Active);
    EXPECT_FLOAT_EQ(nora->health, 60);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::HealAmmount), 1);
}

TEST_F(HeroTest, RenewalUsesEachHerosOwnCounter) {
    GameManager* gm = Manager();
    LambertTheWizard* lamlin = MakeHero<LambertTheWizard>(*engine, 70, 18);
    ASSERT_TRUE(lamlin->CheckAndDecreaseFatigue(18));
    // The two counters differ on purpose: Lambert has 2 and Nora 0. If the heroes shared one,
    // either his renewal would pause the level or hers would succeed.
    PlayerPrefs::SetInt(PrefKeys::LambertRenewer, 2);
    PlayerPrefs::SetInt(PrefKeys::AlieonorsRenewer, 0);
    EXPECT_EQ(lamlin->FatigueRenewerRemains(), 2);
    lamlin->RenewFatigue();
    EXPECT_FLOAT_EQ(lamlin->fatigue, 18);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::LambertRenewer), 1);
    EXPECT_EQ(gm->state, GameState::Active);

    AlienorTheMessenger* nora = Nora(60, 5);
    ASSERT_TRUE(nora->CheckAndDecreaseFatigue(5));
    nora->RenewFatigue();
    EXPECT_EQ(gm->state, GameState::Pause);
    EXPECT_FLOAT_EQ(nora->fatigue, 0);

    // A hero name outside the known ones has no counter, which is reported as -1000 and so cannot
    // be taken for an empty supply of 0.
    nora->heroName = static_cast<HeroName>(7);
    EXPECT_EQ(nora->FatigueRenewerRemains(), -1000);
}

TEST_F(HeroTest, ZeroStepTurnsTowardForwardAndStillCountsFootsteps) {
    AlienorTheMessenger* nora = Nora();
    nora->transform().SetPosition({1, 0, 2});
    nora->transform().SetEulerAngles({0, 90, 0});
    // A high frequency keeps the footstep from sounding during the first move, so the timer can be
    // seen growing.
    nora->stepFreqency = 10;
    const float before = nora->stepTimer;
    nora->HeroMove({0, 0});
    EXPECT_EQ(nora->transform().position(), (Vec3{1, 0, 2}));
    // One step covers 15 percent of the turn toward the target, which is straight ahead for a zero
    // stick: 90 degrees become 76.5.
    EXPECT_NEAR(nora->transform().eulerAngles().y, 90 * 0.85f, 0.05f);
    EXPECT_GT(nora->stepTimer, before);

    // Once the timer passes the frequency the other foot sounds next.
    nora->stepFreqency = 0;
    const bool leg = nora->isRightLeg;
    nora->HeroMove({0, 0});
    EXPECT_NE(nora->isRightLeg, leg);
    EXPECT_FLOAT_EQ(nora->stepTimer, 0);
}

TEST_F(HeroTest, StepLengthIsPerStepAndHalvedWhileFrozen) {
    struct StepCase {
        bool frozen;
        float expected;
    };
    for (const StepCase c : {StepCase{false, 0.15f}, StepCase{true, 0.075f}}) {
        SCOPED_TRACE(c.frozen);
        AlienorTheMessenger* nora = Nora();
        nora->SetFreezed(c.frozen);
        nora->transform().SetPosition({0, 0, 0});
        // A long, diagonal push still moves one step along its direction.
        nora->HeroMove({3, 3});
        EXPECT_NEAR(glm::length(nora->transform().position()), c.expected, 1e-5f);
        EXPECT_NEAR(nora->transform().position().x, nora->transform().position().z, 1e-5f);
    }
}

TEST_F(HeroTest, TheStepGoesThroughTheRigidBody) {
    GameObject* o = engine->CreateGameObject("Body");
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* piere = o->AddComponent<PiereTheBlacksmith>();
    engine->Step();
    const Vec3 start = o->transform().position();
    // HeroMove is called once, so the two frames that follow must carry the body a single step of
    // 0.1, however many physics steps they contain.
    piere->HeroMove({1, 0});
    EXPECT_EQ(o->transform().position(), start)
        << "the body moves in the physics step, not at once";
    engine->StepFrames(2);
    EXPECT_NEAR(o->transform().position().x - start.x, 0.1f, 0.01f);
}

TEST_F(HeroTest, UpgradesWalkTheWholeList) {
    GameObject* o = engine->CreateGameObject("Hero");
    auto* nora = o->AddComponent<AlienorTheMessenger>();
    nora->health = 60;
    nora->fatigue = 20;
    nora->healthLevelIncrement = 10;
    nora->fatigueLevelIncrement = 4;
    // The upgrades are applied before the hero has started. In Nora's entries both level columns
    // add up to 2 (1 + 1 and 2 + 0), giving 60 + 2 * 10 = 80 health and 20 + 2 * 4 = 28 fatigue.
    // The last number is not summed: the result is 4, not 7. Piere's entry in between must be
    // skipped without ending the walk.
    nora->ApplyUpgrades({{HeroName::AlieonorTheMessenger, 1, 2, 3},
                         {HeroName::PiereTheBlacksmith, 5, 5, 5},
                         {HeroName::AlieonorTheMessenger, 1, 0, 4}});
    EXPECT_FLOAT_EQ(nora->health, 80);
    EXPECT_FLOAT_EQ(nora->fatigue, 28);
    EXPECT_EQ(nora->actionLevel, 4);
    EXPECT_FLOAT_EQ(nora->GetInitialHealth(), 80);
    EXPECT_FLOAT_EQ(nora->GetInitialFatigue(), 28);
    EXPECT_FLOAT_EQ(nora->GetSpeed(), 0.15f);

    auto* lamlin = engine->CreateGameObject("Other")->AddComponent<LambertTheWizard>();
    lamlin->health = 70;
    // The list names only Nora, so Lambert keeps his health and level.
    lamlin->ApplyUpgrades({{HeroName::AlieonorTheMessenger, 1, 2, 3}});
    EXPECT_FLOAT_EQ(lamlin->health, 70);
    EXPECT_EQ(lamlin->actionLevel, 0);
}

/// Records the blocking events of one hero.
struct BlockLog {
    std::vector<bool> first, second;
    std::vector<int> firstLeft, secondLeft;
    // The listeners hold this log's address, so it must not be copied or moved and must be alive
    // whenever the hero sends an event. Events sent before its construction are not in it.
    explicit BlockLog(Hero& hero) {
        hero.firstActionBlocked.AddListener([this](bool b) { first.push_back(b); });
        hero.secondActionBlocked.AddListener([this](bool b) { second.push_back(b); });
        hero.firstActionPercentage.AddListener([this](int32_t s) { firstLeft.push_back(s); });
        hero.secondActionPercentage.AddListener([this](int32_t s) { secondLeft.push_back(s); });
    }
};

class BlockingTest : public HeroTest {
  protected:
    // The step starts the ActiveHero before a hero is handed to it. The tests do this before
    // blocking anyone, since the seconds left are reported for the active hero alone.
    void MakeActive(Hero* hero) {
        auto* active = engine->CreateGameObject("ActiveHero")->AddComponent<ActiveHero>();
        engine->Step();
        active->SetActiveHero(hero);
    }
};

TEST_F(BlockingTest, HalfBlockTakesEachHerosOwnActionAndCountsDown) {
    PiereTheBlacksmith* piere = MakeHero<PiereTheBlacksmith>(*engine, 100, 10);
    MakeActive(piere);
    piere->isAccelerated = true;
    BlockLog log(*piere);
    // With a number IsHalfBlocked starts a block, without one it asks for the state. Piere loses
    // his second action, while Nora loses her first in the tests below. The countdown for 1.5
    // seconds starts at 2 and its last report is 1.
    piere->IsHalfBlocked(1.5f);
    EXPECT_TRUE(piere->IsHalfBlocked());
    EXPECT_FALSE(piere->isAccelerated) << "a half block stops his run";
    EXPECT_EQ(log.second, (std::vector<bool>{true}));
    EXPECT_TRUE(log.first.empty());
    ASSERT_FALSE(log.secondLeft.empty());
    EXPECT_EQ(log.secondLeft.front(), 2) << "the seconds left are rounded up";
    engine->StepSeconds(1.6);
    EXPECT_FALSE(piere->IsHalfBlocked());
    EXPECT_EQ(log.second, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.secondLeft.back(), 1);
    EXPECT_TRUE(log.firstLeft.empty());
}

TEST_F(BlockingTest, FullBlockDuringHalfBlockFreesBothAtItsEnd) {
    AlienorTheMessenger* nora = Nora();
    MakeActive(nora);
    BlockLog log(*nora);
    nora->IsHalfBlocked(5);
    engine->StepSeconds(0.5);
    // The half block would end at 5 seconds, but the full one replaces it at 0.5 and ends at 1.5.
    // The first action is reported blocked twice, once for each block, yet freed once.
    nora->IsFullBlocked(1);
    EXPECT_FALSE(nora->IsHalfBlocked()) << "the half block is cut short at once";
    EXPECT_TRUE(nora->IsFullBlocked());
    EXPECT_EQ(log.first, (std::vector<bool>{true, true}));
    EXPECT_EQ(log.second, (std::vector<bool>{true}));
    engine->StepSeconds(1.2);
    EXPECT_FALSE(nora->IsFullBlocked());
    EXPECT_FALSE(nora->IsHalfBlocked());
    EXPECT_EQ(log.first, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(log.second, (std::vector<bool>{true, false}));
    // The cut half block never comes back.
    engine->StepSeconds(5);
    EXPECT_EQ(log.first.size(), 3u);
}

TEST_F(BlockingTest, NewBlockRestartsTheCount) {
    AlienorTheMessenger* nora = Nora();
    MakeActive(nora);
    BlockLog log(*nora);
    nora->IsHalfBlocked(1);
    engine->StepSeconds(0.8);
    // The new block starts at 0.8 and ends at 3.8. The checks at 1.8 and 4.0 lie after the first
    // block's end at 1 and after the new end.
    nora->IsHalfBlocked(3);
    EXPECT_EQ(log.firstLeft.back(), 3);
    engine->StepSeconds(1);
    EXPECT_TRUE(nora->IsHalfBlocked()) << "the first block's end no longer applies";
    engine->StepSeconds(2.2);
    EXPECT_FALSE(nora->IsHalfBlocked());
}

TEST_F(BlockingTest, OnlyTheActiveHeroCountsDown) {
    AlienorTheMessenger* nora = Nora();
    LambertTheWizard* lamlin = MakeHero<LambertTheWizard>(*engine, 70, 18);
    MakeActive(nora);
    BlockLog log(*lamlin);
    // Lambert is not the active hero, so his seconds are not reported. The block itself still runs
    // out and sends both its start and its end.
    lamlin->IsFullBlocked(1);
    engine->StepSeconds(1.2);
    EXPECT_TRUE(log.firstLeft.empty());
    EXPECT_TRUE(log.secondLeft.empty());
    EXPECT_EQ(log.first, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.second, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vm::test
