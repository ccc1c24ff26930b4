// Traps through the real loop: the rising spears and the sinking platform with
// their checkpoint restore, the flame jet's cycle, the turret's cadence, the
// rolling stone, the spiked gate, the ice spikes, the skeleton arms' grip, and
// trap numbers a level designer can get wrong.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/checkpoint_manager.h"
#include "enemies/ghost_lich.h"
#include "enemies/skeleton_arms.h"
#include "enemies/traps/flamethrower_wall.h"
#include "enemies/traps/hazard_arena.h"
#include "enemies/traps/ice_spikes.h"
#include "enemies/traps/on_exit_moving_down.h"
#include "enemies/traps/on_exit_trap.h"
#include "enemies/traps/rolling_stone.h"
#include "enemies/traps/spikes_gates.h"
#include "enemies/traps/trap_projectile.h"
#include "enemies/traps/trap_shot.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace vm::test {
namespace {

// Spawns each trap from its template, moves heroes on and off it with Place(), and reads heights,
// colliders, health or switching times as the loop runs. A kill is recognised by a loss of at
// least 1000 health. The spears and the platform need a checkpoint recorded while the hero stands
// on them, before the step off that sets them going, so that Restore() has a resting trap to
// return to. Objects expected to disappear are held through Ref, which tests false once they are
// gone. The last suite loads templates with bad numbers and checks the refusal and its log.
class TrapTest : public HazardArenaTest {
  protected:
    /// Records a checkpoint with every hero where it stands now.
    void RecordCheckpoint() { CheckpointManager::Instance->SaveCheckpointInformation(); }
    void Restore() {
        CheckpointManager::Instance->LoadCheckpointInformation();
        // The load moves heroes in and out of trap volumes; these frames let the traps respond to
        // that before a test looks at them.
        engine->StepFrames(3);
    }
    // Deadly means that the spears have a collider and it is switched on; their height plays no
    // part.
    static bool SpearsDeadly(const OnExitTrap& trap) {
        const auto* collider = trap.spears->GetComponent<Collider>();
        return collider && collider->enabled();
    }
};

TEST_F(TrapTest, SpearsRiseWhenAHeroLeavesKillOnContactAndGoBackDownOnARestore) {
    auto* trap = PutWith<OnExitTrap>("Prefabs/Traps/RisingSpears", {10, 0, 10});
    ASSERT_NE(trap, nullptr);
    EXPECT_FALSE(SpearsDeadly(*trap));
    const float down = trap->spears->transform().position().y;
    Place(nora, {10, 0.05f, 10});
    // The trap must first notice Nora standing on it, or moving her away would not count as
    // leaving.
    engine->StepSeconds(0.3);
    RecordCheckpoint();
    Place(nora, {10, 0.05f, 15});
    engine->StepSeconds(1);
    EXPECT_TRUE(SpearsDeadly(*trap));
    // Exact equality: the rise has to end on topCoordY itself, without overshooting.
    EXPECT_FLOAT_EQ(trap->spears->transform().position().y, trap->topCoordY);
    EXPECT_EQ(trap->spears->layer(), 15);
    // Nobody touches the raised spears until Piere is put on them, so the loss measured below is
    // theirs.
    const float before = piere->health;
    Place(piere, {10, 0.05f, 10});
    engine->StepSeconds(0.3);
    EXPECT_LE(piere->health, before - 1000);

    // The restore carries Nora back into the trap and out again: that is no step off.
    Place(piere, {-36, 0.05f, -33});
    Restore();
    // The same 1 s that was enough for the full rise above, so spears set off wrongly by the
    // restore would be up by now.
    engine->StepSeconds(1);
    EXPECT_FALSE(SpearsDeadly(*trap));
    EXPECT_FLOAT_EQ(trap->spears->transform().position().y, down);
}

TEST_F(TrapTest, TwoHeroesLeavingTheSpearsTogetherMakeThemRiseFaster) {
    auto* one = PutWith<OnExitTrap>("Prefabs/Traps/RisingSpears", {10, 0, 0});
    // The second trap is the measure: it is the same template, left at the same moment by Lamlin
    // alone.
    auto* two = PutWith<OnExitTrap>("Prefabs/Traps/RisingSpears", {16, 0, 0});
    ASSERT_TRUE(one && two);
    Place(nora, {10, 0.05f, 0});
    Place(piere, {10.5f, 0.05f, 0.5f});
    Place(lamlin, {16, 0.05f, 0});
    engine->StepSeconds(0.3);
    Place(nora, {10, 0.05f, 5});
    Place(piere, {11, 0.05f, 5});
    Place(lamlin, {16, 0.05f, 5});
    // Kept short so that both are still on their way up; once both had reached the top, their
    // heights would no longer differ.
    engine->StepSeconds(0.1);
    EXPECT_GT(one->spears->transform().position().y, two->spears->transform().position().y);
}

TEST_F(TrapTest, APlatformSinksToItsDepthUnderAHeroWhoStepsOffAndIsBackAfterARestore) {
    auto* platform = PutWith<OnExitMovingDown>("Prefabs/Traps/SinkingPlatform", {-10, 0, 10});
    ASSERT_NE(platform, nullptr);
    Place(nora, {-10, 0.1f, 10});
    engine->StepSeconds(0.5);
    RecordCheckpoint();
    Place(nora, {-10, 0.05f, 14});
    engine->StepSeconds(0.4);
    Place(nora, {-10, 0.1f, 10});  // back on: the descent goes on
    engine->StepSeconds(0.2);
    Place(nora, {-10, 0.05f, 14});
    engine->StepSeconds(4);
    // Stepping back on and off again must neither stop the descent nor carry it past finalCoordY.
    EXPECT_FLOAT_EQ(platform->transform().position().y, platform->finalCoordY);

    Restore();
    // Gives a descent that was still going time to show, since the platform must stay at its start
    // and not merely pass through it.
    engine->StepSeconds(2);
    EXPECT_LT(glm::distance(platform->transform().position(), platform->initialPosition), 1e-4f);
}

TEST_F(TrapTest, AFlameJetKeepsItsCycleOverSeveralPeriodsAndKillsOnlyWhileItBurns) {
    auto* jet = PutWith<FlamethrowerWall>("Prefabs/Traps/FlamethrowerWall", {0, 0, -10});
    ASSERT_NE(jet, nullptr);
    // Offset 1, off 2, on 1: on at 3, off at 4, on at 6, off at 7, on at 9, each a step late.
    std::vector<double> switches;
    // Starts as off, so switches[0] is the first lighting and the entries then alternate between
    // on and off.
    bool burning = false;
    const double start = engine->time().time;
    while (engine->time().time - start < 10) {
        engine->Step();
        const bool now = jet->flamethrower->activeSelf();
        if (now != burning) switches.push_back(engine->time().time - start);
        burning = now;
    }
    // Counts the switches at 3, 4, 6, 7 and 9 s. The next is due at 10 s and, being late, falls
    // outside the window.
    ASSERT_EQ(switches.size(), 5u);
    EXPECT_NEAR(switches[0], 3, 0.1);
    // Each wait ends a step or two after its timer, so the check is of each span.
    const double spans[] = {1, 2, 1, 2};
    // Span 0 runs from lighting to going out, about 1 s, and span 1 to the next lighting, about 2
    // s. Measuring spans keeps the small delays from adding up over the cycles.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(switches[i + 1] - switches[i], spans[i], 0.07) << i;

    // Standing in the jet's way: unhurt while it is off, dead when it fires.
    while (jet->flamethrower->activeSelf()) engine->Step();
    Place(piere, {0, 0.05f, -8.5f});
    const float before = piere->health;
    // Piere arrives just after the flame went out, and 0.5 s lies well within the 2 s pause.
    engine->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(piere->health, before);
    while (!jet->flamethrower->activeSelf()) engine->Step();
    // Shorter than the 1 s burn, so the harm must come early in the burst.
    engine->StepSeconds(0.2);
    EXPECT_LE(piere->health, before - 1000);
}

TEST_F(TrapTest, TheFlameGlowsAMomentBeforeEachBurst) {
    auto* jet = PutWith<FlamethrowerWall>("Prefabs/Traps/FlamethrowerWall", {0, 0, -14});
    ASSERT_NE(jet, nullptr);
    while (!jet->warning->activeSelf()) engine->Step();
    EXPECT_FALSE(jet->flamethrower->activeSelf());
    // The wait is read from the jet, so the test holds if the template's warning time changes; 0.1
    // s allows for late steps.
    engine->StepSeconds(jet->warningTime + 0.1);
    EXPECT_TRUE(jet->flamethrower->activeSelf());
    EXPECT_FALSE(jet->warning->activeSelf());
}

TEST_F(TrapTest, ATurretFiresAtItsCadenceAlongItsForwardDirection) {
    // Turned 90 degrees from +z, the turret faces +x, which is the direction each bolt is compared
    // with.
    auto* turret = PutWith<TrapShot>("Prefabs/Traps/Turret", {30, 0, -10}, 90);
    ASSERT_NE(turret, nullptr);
    std::vector<double> shots;
    Ref<GameObject> last;
    const double start = engine->time().time;
    while (engine->time().time - start < 6.5) {
        engine->Step();
        // The turret keeps a reference to its latest bolt. A shot is counted when that reference
        // is set and differs from the last one seen, so a bolt in flight is not counted again on
        // later frames.
        if (turret->instantiatedProjectile && turret->instantiatedProjectile != last) {
            last = turret->instantiatedProjectile;
            shots.push_back(engine->time().time - start);
            auto* bolt = last->GetComponent<TrapProjectile>();
            EXPECT_LT(glm::distance(bolt->direction, Vec3{1, 0, 0}), 1e-4f);
        }
    }
    // Shots at 2, 4 and 6 s fit into the 6.5 s; the first comes after a full interval, not at
    // once.
    ASSERT_EQ(shots.size(), 3u);
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], 2.0 * (i + 1), 0.1) << i;
}

TEST_F(TrapTest, ARollingStoneRollsDownItsPathKillsWhatItMeetsAndGoesBelowTheLevel) {
    // Created at y = -5, already below the level, so it must be removed within a few frames.
    Ref<GameObject> fallen = Put("Prefabs/Traps/RollingStone", {-25, -5, -25});
    engine->StepFrames(3);
    EXPECT_FALSE(fallen);
    // Facing -z, so the ground pushes it toward +z.
    auto* stone = PutWith<RollingStone>("Prefabs/Traps/RollingStone", {-20, 1.2f, -20}, 180);
    ASSERT_NE(stone, nullptr);
    // Eight units along +z from the stone, in the path it takes.
    Place(nora, {-20, 0.05f, -12});
    const float before = nora->health;
    engine->StepSeconds(3);
    EXPECT_LE(nora->health, before - 1000);
}

TEST_F(TrapTest, AnUnlockedSpikedGateSinksLeavesItsDustWhereItStoodAndIsGone) {
    auto* gate = PutWith<SpikesGates>("Prefabs/Traps/SpikesGates", {20, 0, 0});
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->dustAndStones.size(), 2u);
    Ref<GameObject> dust = gate->dustAndStones[0];
    EXPECT_FALSE(dust->activeSelf());
    engine->StepSeconds(1);
    // A locked gate must stay where it is, so any later sinking comes from Unlocked().
    EXPECT_FLOAT_EQ(gate->transform().position().y, 0);
    gate->Unlocked();
    // Noted at the moment of unlocking. The gate then sinks by more than 1 while the dust must
    // keep this place, so the dust cannot move with it.
    const Vec3 dustAt = dust->transform().position();
    EXPECT_TRUE(dust->activeSelf());
    engine->StepSeconds(1);
    EXPECT_LT(gate->transform().position().y, -1);
    EXPECT_LT(glm::distance(dust->transform().position(), dustAt), 1e-4f);
    Ref<GameObject> body = &gate->gameObject();
    // Four seconds after unlocking, both the gate and the dust it left behind must be gone.
    engine->StepSeconds(3);
    EXPECT_FALSE(body);
    EXPECT_FALSE(dust);

    // Starts almost 4 below the ground, so two frames of sinking must be enough for it to be
    // removed, without the long wait above.
    auto* low = PutWith<SpikesGates>("Prefabs/Traps/SpikesGates", {24, -3.9f, 0});
    Ref<GameObject> lowBody = &low->gameObject();
    low->Unlocked();
    engine->StepFrames(2);
    EXPECT_FALSE(lowBody);
}

TEST_F(TrapTest, IceSpikesLeftWithoutAnActiveTimeAreSolidForTheFirst2_5sOfEachCycle) {
    auto* spikes = PutWith<IceSpikes>("Prefabs/Traps/IceSpikes", {-10, 0, -20});
    ASSERT_NE(spikes, nullptr);
    EXPECT_FLOAT_EQ(spikes->activeTime, IceSpikes::kDefaultActiveTime);
    int wrong = 0;
    // Nine seconds at 60 frames each, to cover more than the first 2.5 s of solid ice.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        engine->Step();
        // The phase comes from the particle system's own clock, not from the time since spawning,
        // so the collider is held to the ice that is shown.
        const float t = spikes->iceSystem->time();
        if (std::abs(t - 2.5f) < 0.05f) continue;  // the edge itself may fall either side
        // At t = 1 the collider must be on, at t = 3 off. Mismatches are counted so that a wrong
        // phase gives one failure and not one for each frame.
        if (spikes->iceCollider->enabled() != (t <= 2.5f)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TrapTest, SkeletonArmsRiseBeforeTheHeroAndGrabAtOnceAndEvery1_5s) {
    // Far out of sight, so that only its arms reach Nora.
    auto* lich = dynamic_cast<GhostLich*>(Spawn("GhostLich", {-30, 0.05f, 30}));
    ASSERT_NE(lich, nullptr);
    lich->armsPrefab = Prefab{"Prefabs/Traps/SkeletonArms"};
    Place(nora, {30, 0.05f, 0});
    // With no rotation Nora faces +z, so `front` lies 3 units from her in that direction.
    nora->transform().SetRotation(EulerToQuat({0, 0, 0}));
    engine->StepFrames(2);
    const Vec3 front = nora->transform().position() + nora->transform().forward() * 3.0f;
    lich->InstantiateArms(front);
    engine->StepFrames(2);
    auto* arms = FindObjectOfType<SkeletonArms>();
    ASSERT_NE(arms, nullptr);
    EXPECT_LT(glm::distance(arms->transform().position(), front), 1e-4f);

    // Within the grip, clear of the bony core that blocks the way.
    const Vec3 held = front + Vec3{0.7f, 0, 0};
    const float power = arms->power;
    float before = nora->health;
    Place(nora, held);
    engine->StepSeconds(3.1);
    // Grabs at 0, 1.5 and 3 s fall within the 3.1 s, which makes three times `power`.
    EXPECT_NEAR(before - nora->health, 3 * power, 0.01f);
    Place(nora, front + Vec3{4, 0, 0});
    engine->StepSeconds(0.5);
    before = nora->health;
    Place(nora, held);
    // The old rhythm would grab next at 4.5 s, but only about 3.8 s have passed since the first
    // grip. Harm within this 0.2 s therefore shows that coming back starts a new grip at once.
    engine->StepSeconds(0.2);
    EXPECT_NEAR(before - nora->health, power, 0.01f);
}

// `place` is the path of the refused field inside the JSON, and `expected` the piece of the
// message that names the allowed range.
struct BadTrapCase {
    const char* file;
    const char* place;
    const char* expected;
};

class BadTrapTest : public TrapTest, public ::testing::WithParamInterface<BadTrapCase> {};

TEST_P(BadTrapTest, IsRefusedWithItsFileAndPlaceAndTheLevelPlaysOn) {
    const BadTrapCase& c = GetParam();
    EXPECT_EQ(Instantiate(std::string("Prefabs/Traps/") + c.file, Vec3{0, 0, 0}, Quat{1, 0, 0, 0}),
              nullptr);
    EXPECT_TRUE(Logged(std::string("Prefabs/Traps/") + c.file + ".json", c.place)) << c.file;
    // Searched for apart from the place, so the reason may stand on a different log line from the
    // one checked above.
    EXPECT_TRUE(Logged(c.file, c.expected)) << c.file;
    // A good template must still load after the refusal, and the loop must go on running with it.
    EXPECT_NE(Put("Prefabs/Traps/Turret", {0, 0, -30}), nullptr);
    engine->StepSeconds(0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadTrapTest,
    ::testing::Values(BadTrapCase{"BackwardSpears", "/components/1/speed", "0 or more"},
                      BadTrapCase{"RisingPlatform", "/components/1/speed", "0 or more"},
                      BadTrapCase{"RestlessTurret", "/components/1/reloadTime", "above 0"},
                      BadTrapCase{"FlickeringFlame", "/components/0/timeInOpenedState", "above 0"}),
    [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace vm::test
