// Portals, waves, the rat commander and the snow sorceress through the real
// loop: what a wave summons and when, what a column on a portal changes, the
// commander's answer to blows, counts of summoned creatures, checkpoint
// restores, and bad summoning content.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/projectiles/icy_needle.h"
#include "enemies/snow_bunny.h"
#include "enemies/snow_sorceres.h"
#include "enemies/summoning/commander_ai.h"
#include "enemies/summoning/summoning_arena.h"
#include "enemies/summoning_bear.h"
#include "enemies/summoning_rat.h"
#include "heroes/knockback_debuff.h"
#include "platform/render/particle_system.h"
#include "progress/gear.h"
#include "progress/gears_controller.h"

// Runs summoning content in the stepped engine and reads the outcome from counts of live objects,
// animator parameters and the journal of sounds and logs. Order matters in the setup: portals come
// first, then any columns, then Wave(), which lists the portals on creation. A wave is then set
// off either by placing a hero in its volume or by calling StartAttackWave() directly. Where the
// commander is tested, a blow of 1 damage takes the place of the wave. The parameterised suites at
// the end of their groups reuse the same arena for creature kinds and for templates that must be
// refused.
VM_REGISTER_COMPONENT(SummoningTestColumn, vm::Component)

namespace vm::test {
namespace {

// Tests that make a portal with Stone() alone leave `stones` empty, so ByAPortal() has meaning
// only after ThreePortals().
class SummoningTest : public SummoningArenaTest {
  protected:
    /// Three portals in a row along x at z = 0; the wave's volume away from them.
    void ThreePortals(const std::string& creature) {
        // The order fixes the indexes the tests use: stones[0] is at x = -6, stones[1] in the
        // middle and stones[2] at x = 6.
        for (float x : {-6.0f, 0.0f, 6.0f}) stones.push_back(Stone({x, 0, 0}, creature));
        engine->Step();
    }
    // A portal counts as dark as soon as no particle system is found under it; the effect's own
    // state is not looked at.
    static bool SwirlShown(const SummoningStone* stone) {
        return stone->GetComponentInChildren<ParticleSystem>() != nullptr;
    }
    /// Stands by a portal (two out of one portal shoulder each other aside).
    bool ByAPortal(const Enemy& creature) const {
        // Portals stand 6 apart, so a reach of 1 cannot match two of them at once.
        for (const SummoningStone* s : stones)
            if (Flat(creature.transform().position(), s->transform().position()) < 1) return true;
        return false;
    }
    // Searches the whole journal since the engine started, so it tells that a clip was played at
    // some time, not when or how often.
    bool Played(const std::string& clip) const {
        for (const auto& sound : engine->journal().sounds)
            if (sound.clip == clip) return true;
        return false;
    }
    std::vector<SummoningStone*> stones;
};

TEST_F(SummoningTest, AWaveSummonsOneCreatureEveryIntervalThenDarkensThePortalsOnce) {
    ThreePortals("SummoningBear");
    // A column on the middle portal closes it: the wave draws the other two.
    Column({0, 1, 0});
    // Five bears at 2 s apart should come at 2, 4, 6, 8 and 10 s after the hero enters.
    SummonTrigger* trigger = Wave({10, 0, 10}, 5, 2);
    ASSERT_NE(trigger, nullptr);
    // Longer than one 2 s interval, so a wave that ran from its creation would already have
    // brought a bear.
    engine->StepSeconds(3);
    EXPECT_EQ(Count<SummoningBear>(), 0) << "nothing before a hero enters";

    // The bears chase the hero who set them off; she is made to outlast them.
    nora->health = 1e6f;
    Place(nora, {10, 0.05f, 10});
    // The volume notices Nora during this step, so t = 0 in the loop below is close to the true
    // start of the wave.
    engine->Step();
    EXPECT_EQ(trigger->heroInTriggerZone.Get(), &nora->gameObject());
    EXPECT_LT(glm::distance(trigger->GetHeroPosition(), nora->transform().position()), 1e-4f);
    std::vector<double> comings;
    std::vector<const SummoningBear*> seen;
    // The fifth bear is due at 10 s; the extra half second leaves room for it and for the swirls
    // to go out.
    for (double t = 0; t < 10.5; t += 1.0 / 60) {
        engine->Step();
        for (const SummoningBear* bear : FindObjectsOfType<SummoningBear>()) {
            // Each bear is judged only on the frame it is first seen, because it then walks off
            // after Nora and leaves its portal.
            if (std::find(seen.begin(), seen.end(), bear) != seen.end()) continue;
            seen.push_back(bear);
            comings.push_back(t);
            EXPECT_TRUE(ByAPortal(*bear)) << "a creature comes out of a portal";
            // Taken with the check above, this leaves only stones[0] and stones[2] as the place it
            // came from.
            EXPECT_GT(Flat(bear->transform().position(), stones[1]->transform().position()), 1)
                << "but not out of the closed one";
        }
        // Stops short of the last summon at 10 s, around which the swirl may go out.
        if (t < 9.9) {
            EXPECT_TRUE(SwirlShown(stones[0]));
        }
    }
    ASSERT_EQ(comings.size(), 5u);
    for (size_t i = 0; i < comings.size(); ++i)
        EXPECT_NEAR(comings[i], 2.0 * static_cast<double>(i + 1), 0.1) << i;
    // The closed middle portal is included: it must be dark at the end as well.
    for (const SummoningStone* stone : stones) EXPECT_FALSE(SwirlShown(stone));
    EXPECT_TRUE(Played("summonSound"));

    // Leaving and coming back starts nothing more: the volume has switched itself off.
    Place(nora, {-30, 0.05f, 10});
    engine->StepSeconds(0.5);
    Place(nora, {10, 0.05f, 10});
    // Time enough for two more bears at 2 s apart, had the second entry started the wave again.
    engine->StepSeconds(5);
    EXPECT_EQ(Count<SummoningBear>(), 5);
}

TEST_F(SummoningTest, AColumnOnAPortalBlocksItAndHidesItsGlowTillTheLastColumnLeaves) {
    SummoningStone* stone = Stone({0, 0, 0}, "SummoningRat");
    GameObject* glow = &stone->transform().Find("GlowingTube")->gameObject();
    engine->Step();
    ASSERT_TRUE(glow->activeSelf());
    GameObject* first = Column({0, 1, 0});
    // Only 0.3 from the first column, so both stand on the same portal and the block must outlast
    // either one leaving.
    GameObject* second = Column({0.3f, 1, 0});
    // Moving or creating a column changes nothing by itself; the portal learns of it while the
    // loop runs, hence the frames before each check.
    engine->StepFrames(3);
    EXPECT_TRUE(stone->IsBlocked());
    EXPECT_FALSE(glow->activeSelf());
    first->transform().SetPosition({8, 1, 0});
    engine->StepFrames(3);
    EXPECT_TRUE(stone->IsBlocked()) << "the other column still stands on it";
    second->transform().SetPosition({-8, 1, 0});
    engine->StepFrames(3);
    EXPECT_FALSE(stone->IsBlocked());
    EXPECT_TRUE(glow->activeSelf());
}

TEST_F(SummoningTest, ThePushableColumnOfTheLevelsClosesAPortal) {
    SummoningStone* stone = Stone({-12, 0, 6}, "SummoningRat");
    // The real template is used here in place of SummoningTestColumn, to show that the block
    // placed in levels closes a portal too. It starts 6 units away, so the portal is first seen
    // open.
    GameObject* block = Put("Prefabs/Mechanisms/HeavyBlock", {-12, 0, 12});
    engine->StepFrames(3);
    EXPECT_FALSE(stone->IsBlocked());
    block->transform().SetPosition({-12, 0, 6});
    engine->StepFrames(3);
    EXPECT_TRUE(stone->IsBlocked());
    block->transform().SetPosition({-12, 0, 12});
    engine->StepFrames(3);
    EXPECT_FALSE(stone->IsBlocked());
}

TEST_F(SummoningTest, TheCommandersBlowCallsARatFromEveryOpenPortalCountedTillTheBodiesGo) {
    ThreePortals("SummoningRat");
    // Closes stones[2], which leaves two open portals and so two rats to expect.
    Column({6, 1, 0});
    Enemy* commander = Spawn("RatCommander", {0, 0.05f, -12}, 180);
    auto* ai = commander->GetComponent<CommanderAI>();
    ASSERT_NE(ai, nullptr);
    engine->StepFrames(3);
    EXPECT_EQ(AnimatorOf(commander)->GetInteger("SummonedRatsQuantity"), 0);

    commander->DecreaseHealth(1);
    // Read before any step: the blow must set both the field and the animator flag at once.
    EXPECT_TRUE(ai->isHitted);
    EXPECT_TRUE(AnimatorOf(commander)->GetBool("isHitted"));
    ASSERT_TRUE(StepUntilState(commander, "Summon", 1));
    EXPECT_EQ(Count<SummoningRat>(), 2) << "the blocked portal is skipped";
    EXPECT_EQ(AnimatorOf(commander)->GetInteger("SummonedRatsQuantity"), 2);
    // The flag has to be cleared again after the call.
    engine->StepSeconds(1.2);
    EXPECT_FALSE(AnimatorOf(commander)->GetBool("isHitted"));

    // A rat's count drops when its body is removed, 2 s after it dies.
    SummoningRat* rat = FindObjectOfType<SummoningRat>();
    rat->DecreaseHealth(1000);
    // The two waits fall on either side of the removal: at 1.5 s the body still lies there and
    // counts, at 2.2 s it is gone and the count falls from 2 to 1.
    engine->StepSeconds(1.5);
    EXPECT_EQ(ai->totallRatsQuantity, 2);
    engine->StepSeconds(0.7);
    EXPECT_EQ(ai->totallRatsQuantity, 1);
    EXPECT_EQ(AnimatorOf(commander)->GetInteger("SummonedRatsQuantity"), 1);
}

TEST_F(SummoningTest, ASummonedRatLandsWithABurstOfEarthLeftWhereItLanded) {
    Spawn("RatCommander", {-20, 0.05f, -12});
    Enemy* rat = Spawn("SummoningRat", {8, 0.05f, 8});
    ASSERT_EQ(StateOf(rat), "Appear");
    // Counts scene objects by exact name, wherever they hang in the hierarchy, so a burst is found
    // whether or not it belongs to the rat.
    auto bursts = [] {
        int n = 0;
        for (GameObject* o : Engine::Current().objects()) n += o->name() == "EarthBurst";
        return n;
    };
    // The three waits add up to 0.2, 0.3 and 0.7 s: no burst before the landing, one just after
    // it, and no second one later.
    engine->StepSeconds(0.2);
    EXPECT_EQ(bursts(), 0);
    engine->StepSeconds(0.1);
    ASSERT_EQ(bursts(), 1);
    engine->StepSeconds(0.4);
    EXPECT_EQ(bursts(), 1) << "once";
    EXPECT_EQ(rat->GetComponentInChildren<ParticleSystem>(), nullptr)
        << "it stays where the rat landed";
}

TEST_F(SummoningTest, WithEveryPortalClosedTheCommanderOnlyPlaysItsCallAndAWaveBringsNothing) {
    ThreePortals("SummoningRat");
    for (float x : {-6.0f, 0.0f, 6.0f}) Column({x, 1, 0});
    Enemy* commander = Spawn("RatCommander", {0, 0.05f, -12}, 180);
    engine->StepFrames(3);
    commander->DecreaseHealth(1);
    ASSERT_TRUE(StepUntilState(commander, "Summon", 1));
    EXPECT_EQ(Count<SummoningRat>(), 0);
    // The call still shows its effect and sound although no rat comes.
    EXPECT_NE(commander->GetComponentInChildren<ParticleSystem>(), nullptr);
    EXPECT_TRUE(Played("summonSound"));

    SummonTrigger* wave = Wave({10, 0, 10}, 3, 0.5f);
    ASSERT_NE(wave, nullptr);
    // Started directly, with no hero in the volume. Three turns of 0.5 s take 1.5 s, so after 3 s
    // the wave must have ended even though each turn found no open portal.
    wave->controller->StartAttackWave();
    engine->StepSeconds(3);
    EXPECT_EQ(Count<SummoningRat>(), 0) << "a wave draws no closed portal either";
    EXPECT_FALSE(wave->controller->IsWaveRunning());
}

TEST_F(SummoningTest, TheCommandersNovaKnocksAHeroCloseByBack) {
    Enemy* commander = Spawn("RatCommander", {0, 0.05f, -12});
    // Piere is 2 units from the commander; with him there the same blow of 1 damage leads to Nova.
    Place(piere, {0, 0.05f, -10});
    engine->StepFrames(3);
    commander->DecreaseHealth(1);
    ASSERT_TRUE(StepUntilState(commander, "Nova", 1));
    // Exactly one debuff: the nova must not stack several on the same hero.
    EXPECT_EQ(DebuffsOn<KnockbackDebuff>(piere), 1u);
    EXPECT_NE(commander->GetComponentInChildren<ParticleSystem>(), nullptr);
    engine->StepSeconds(1);
    EXPECT_FALSE(AnimatorOf(commander)->GetBool("isHitted"));
}

class SummonedGearTest : public SummoningTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SummonedGearTest, ASummonedCreatureNeverDropsAGear) {
    ASSERT_NE(GearsController::Instance, nullptr);
    Enemy* creature = Spawn(GetParam(), {10, 0.05f, 10});
    // A plain enemy rolls a gear 22 times in 100.
    for (int i = 0; i < 200; ++i) creature->CheckGearAppearence();
    engine->Step();
    EXPECT_EQ(Count<Gear>(), 0);
}

// The kind becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SummonedGearTest,
                         ::testing::Values("SummoningRat", "SummoningBear"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SummoningTest, ARestoreStopsTheWaveKillsTheBearsAndTheNextHeroStartsAFullWave) {
    ThreePortals("SummoningBear");
    SummonTrigger* trigger = Wave({10, 0, 10}, 4, 1);
    // Saved while the wave is unstarted and Nora is outside its volume, so that is the state the
    // restore must bring back.
    SaveCheckpoint();
    nora->health = 1e6f;
    Place(nora, {10, 0.05f, 10});
    // Bears come at 1 and 2 s; the wave is cut off halfway, with two of four still owed.
    engine->StepSeconds(2.5);
    ASSERT_EQ(Count<SummoningBear>(), 2);

    RestoreCheckpoint();
    // Long enough for the owed bears at 3 and 4 s to appear if the wave had not been stopped.
    engine->StepSeconds(2.5);
    EXPECT_EQ(Count<SummoningBear>(), 0) << "the bears die and their bodies go";
    EXPECT_EQ(trigger->heroInTriggerZone.Get(), nullptr);
    SummoningController* wave = trigger->controller.Get();
    EXPECT_FALSE(wave->IsWaveRunning());
    // The full quantity, not the two that were left when the restore came.
    EXPECT_EQ(wave->spawnQuantity, 4);

    // Another hero enters, which shows that the volume is switched on again and lets go of Nora.
    // Four bears at 1 s apart fit into the 4.5 s.
    Place(piere, {10, 0.05f, 10});
    engine->StepSeconds(4.5);
    EXPECT_EQ(Count<SummoningBear>(), 4);
    EXPECT_EQ(trigger->heroInTriggerZone.Get(), &piere->gameObject());
}

TEST_F(SummoningTest, TheSorceressCountsHerBunniesAndFansNeedlesFromHerCharger) {
    auto* sorceress = dynamic_cast<SnowSorceres*>(Spawn("SnowSorceres", {0, 0.05f, 0}));
    ASSERT_NE(sorceress, nullptr);
    ASSERT_EQ(sorceress->spawnPoints.size(), 3u);
    Place(piere, {0, 0.05f, 8});
    ASSERT_TRUE(StepUntilState(sorceress, "Summon", 2));
    // Waiting for the state after Summon ensures that the summoning is over before the bunnies are
    // counted, one for each of the three spawn points. The needles are counted after Charge in the
    // same way.
    ASSERT_TRUE(StepUntilState(sorceress, "Reload", 2));
    EXPECT_EQ(Count<SnowBunny>(), 3);
    EXPECT_EQ(AnimatorOf(sorceress)->GetInteger("BunniesLeft"), 3);

    ASSERT_TRUE(StepUntilState(sorceress, "Charge", 4));
    ASSERT_TRUE(StepUntilState(sorceress, "Reload", 2));
    EXPECT_EQ(Count<IcyNeedle>(), 5);
    const Vec3 charger = sorceress->GetNeedleCharger()->transform().position();
    for (const IcyNeedle* needle : FindObjectsOfType<IcyNeedle>())
        EXPECT_LT(Flat(needle->transform().position(), charger), 4);

    for (SnowBunny* bunny : FindObjectsOfType<SnowBunny>()) bunny->DecreaseHealth(1000);
    // One step is enough here: a bunny leaves the count on its death, while a commander's rat
    // stays counted until its body goes.
    engine->Step();
    EXPECT_EQ(sorceress->totalRabbits, 0);
    EXPECT_EQ(AnimatorOf(sorceress)->GetInteger("BunniesLeft"), 0);
}

TEST_F(SummoningTest, APortalWithoutACreatureIsReportedAndSummonsNothing) {
    // Placed with PutWith() because Stone() would fill in the creature whose absence is being
    // tested.
    SummoningStone* stone =
        PutWith<SummoningStone>("Prefabs/Enemies/Summoning/EmptyStone", {0, 0, 0});
    ASSERT_NE(stone, nullptr);
    engine->Step();
    EXPECT_EQ(stone->Summon(), nullptr);
    EXPECT_TRUE(Logged("SummoningStone/creaturePrefab", "creature"));
}

// `file` serves for the template path, the expected log line and the test's name; `where` is the
// path inside the JSON to the refused field, with components counted from 0.
struct BadWaveCase {
    const char* file;
    const char* where;
};

class BadWaveTest : public SummoningTest, public ::testing::WithParamInterface<BadWaveCase> {};

TEST_P(BadWaveTest, IsRefusedWithItsFileAndPlace) {
    const BadWaveCase& c = GetParam();
    EXPECT_EQ(
        Instantiate(std::string("Prefabs/Enemies/Summoning/") + c.file, Vec3{0}, Quat{1, 0, 0, 0}),
        nullptr);
    EXPECT_TRUE(Logged(std::string("Prefabs/Enemies/Summoning/") + c.file + ".json", c.where));
    // The rest of the level plays on: a good wave still works.
    Stone({0, 0, 0}, "SummoningBear");
    // The portal above must exist before this wave lists it. With a quantity of 1 due at 0.5 s,
    // the count after 1 s is exactly one.
    Wave({10, 0, 10}, 1, 0.5f)->controller->StartAttackWave();
    engine->StepSeconds(1);
    EXPECT_EQ(Count<SummoningBear>(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadWaveTest,
    ::testing::Values(BadWaveCase{"WaveWithoutCreatures", "/components/0/spawnQuantity"},
                      BadWaveCase{"WaveWithoutInterval", "/components/0/spawnDeltaTime"}),
    [](const auto& info) { return std::string(info.param.file); });

TEST_F(SummoningTest, AWaveWithNoPortalInTheSceneIsReportedAndNeverStarts) {
    SummonTrigger* trigger = Wave({10, 0, 10}, 3, 0.5f);
    Place(nora, {10, 0.05f, 10});
    // Had it started, three turns of 0.5 s would keep it running until 1.5 s, so at 1 s a false
    // answer cannot mean that it has already finished.
    engine->StepSeconds(1);
    EXPECT_FALSE(trigger->controller->IsWaveRunning());
    EXPECT_TRUE(Logged("SummoningController", "summoning stone"));
}

TEST_F(SummoningTest, AWaveStartedTwiceRunsOnceAtItsOwnPace) {
    ThreePortals("SummoningBear");
    SummonTrigger* trigger = Wave({10, 0, 10}, 3, 1);
    trigger->controller->StartAttackWave();
    trigger->controller->StartAttackWave();
    // Just past the first 1 s interval: two waves running side by side would have brought two
    // bears by now.
    engine->StepSeconds(1.1);
    EXPECT_EQ(Count<SummoningBear>(), 1);
}

}  // namespace
}  // namespace vm::test
