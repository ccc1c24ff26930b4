// Deadly fluids and what floats on them, with the real heroes falling in, stepping
// on pads and floes, and a checkpoint restore bringing the floes back.

#include <gtest/gtest.h>

#include <string>

#include "core/checkpoint_manager.h"
#include "mechanism_fixture.h"
#include "mechanisms/drawning_lilly.h"
#include "mechanisms/ice_floe.h"
#include "mechanisms/river_plane.h"
#include "platform/render/mesh_renderer.h"

namespace vm::test {
namespace {

// Drops heroes into fluids and onto floating pieces, then watches how the pieces warn, sink,
// drift, vanish and come back. Pool lays the fluid and the shore first, and a test then adds a
// piece and puts a hero on it. A piece is held while its Rigidbody is kinematic and sinks once
// that is released, which is what Loose reads. Until turns such a change into a time, so delays
// can be checked to about a frame.
class FluidTest : public MechanismTest {
  protected:
    /// A fluid of the given kind with its surface at height 0 in a gap of the floor
    /// (x −4..4, z −2..2), and the shore all round.
    GameObject* Pool(const std::string& kind) {
        GameObject* fluid = Spawn(kind);
        LayFloor({{-4, 4, -2, 2}});
        return fluid;
    }
    static bool Loose(const Component* c) { return !c->GetComponent<Rigidbody>()->isKinematic; }
    /// Frames from now until `done` holds, in seconds (−1 if it never did within `limit`).
    template <class F>
    double Until(F done, double limit) {
        // The check comes before the step, so a condition that already holds gives 0, and one that
        // turns true on the third step gives 3/60 = 0.05.
        for (double t = 0; t < limit; t += 1.0 / 60) {
            if (done()) return t;
            engine->Step();
        }
        return -1;
    }
};

// The kind names both the template to spawn and the test case; the sound is the one expected at
// the death.
struct FluidCase {
    const char* kind;
    const char* sound;
};

class FluidKindTest : public FluidTest, public ::testing::WithParamInterface<FluidCase> {};

TEST_P(FluidKindTest, AHeroFallingInSinksAndDiesWithTheFluidsSound) {
    GameObject* fluid = Pool(GetParam().kind);
    EXPECT_TRUE(fluid->GetComponent<RiverPlane>()->deadly());
    // Called for its effect alone, so that the next call counts only what is heard from the fall
    // on.
    Sounds();
    Place(piere, {0, 1.5f, 0});
    engine->StepSeconds(1.5);
    EXPECT_TRUE(piere->IsDying()) << "300 is more than Piere's health";
    EXPECT_FLOAT_EQ(piere->GetComponent<Rigidbody>()->drag, RiverPlane::kSinkingDrag);
    const auto sounds = Sounds();
    EXPECT_EQ(Count(sounds, GetParam().sound), 1) << "one death, however long it stays in";
    // Together with the line above, this shows that the other fluid's death sound was not played.
    EXPECT_EQ(Count(sounds, "heroDrawning") + Count(sounds, "heroLavaDeath"), 1);
    EXPECT_GT(piere->transform().position().y, -1.6f) << "it rests on the bed, not lost below";
}

INSTANTIATE_TEST_SUITE_P(Kinds, FluidKindTest,
                         ::testing::Values(FluidCase{"River", "heroDrawning"},
                                           FluidCase{"Swamp", "heroDrawning"},
                                           FluidCase{"Lava", "heroLavaDeath"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(FluidTest, AHeroOnTheShoreIsUnharmed) {
    Pool("River");
    // The gap ends at x 4, so she stands a metre inside the shore.
    Place(nora, {5, 0.05f, 0});
    engine->StepSeconds(1);
    EXPECT_FALSE(nora->IsDying());
    EXPECT_GT(nora->health, 0);
}

struct StepOnCase {
    const char* name;
    bool walksOn;
};

class LilyStepTest : public FluidTest, public ::testing::WithParamInterface<StepOnCase> {};

TEST_P(LilyStepTest, APadSinksUnderAHeroWhoDiesUnlessSheMovesOn) {
    Pool("River");
    // At x 2.8 the pad's centre is 1.2 m from the shore at x 4, near enough for a one-second run
    // to reach it.
    GameObject* pad = Spawn("WaterLily", {2.8f, 0, 0});
    auto* lily = pad->GetComponent<DrawningLilly>();
    Place(nora, {2.8f, 0.1f, 0});
    const double touched = Until([&] { return lily->warned(); }, 1);
    ASSERT_GE(touched, 0) << "Nora landed on the pad";
    // The touch only starts the warning; the body must still be kinematic at this point.
    EXPECT_FALSE(Loose(lily)) << "it warns first";

    if (GetParam().walksOn) Walk(nora, {1, 0}, 1.0);
    // Both cases get this time after the optional run, so the pad has gone under whether or not
    // she stayed on it.
    engine->StepSeconds(1.5);
    EXPECT_TRUE(Loose(lily));
    EXPECT_TRUE(lily->isDrawning);
    EXPECT_LT(pad->transform().position().y, -0.5f) << "it went under";
    EXPECT_EQ(nora->IsDying(), !GetParam().walksOn);
}

INSTANTIATE_TEST_SUITE_P(Heroes, LilyStepTest,
                         ::testing::Values(StepOnCase{"StaysOnIt", false},
                                           StepOnCase{"RunsOnToTheShore", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FluidTest, APadWarnsByBobbingAndDarkeningBeforeItSinks) {
    Pool("River");
    GameObject* pad = Spawn("WaterLily", {0, 0, 0});
    auto* lily = pad->GetComponent<DrawningLilly>();
    auto* leaf = In<MeshRenderer>(pad, "Looks/Pad");
    ASSERT_NE(leaf, nullptr);
    const Color green = leaf->material.color;
    // The bobbing is looked for on the Looks child, relative to the pad, so the pad's own movement
    // does not enter into it.
    const float rest = pad->transform().Find("Looks")->localPosition().y;
    Place(lamlin, {0, 0.1f, 0});
    ASSERT_GE(Until([&] { return lily->warned(); }, 1), 0);
    // Keeps the largest swing to either side of the rest height, up to the frame in which the pad
    // is let go.
    float bob = 0;
    while (!Loose(lily)) {
        engine->Step();
        bob = std::max(bob, std::abs(pad->transform().Find("Looks")->localPosition().y - rest));
    }
    EXPECT_GT(bob, 0.02f) << "it bobbed before it went";
    // The green channel must fall below 60 percent of what it was: a leaf that starts at 0.5 has
    // to end under 0.3.
    EXPECT_LT(leaf->material.color.g, green.g * 0.6f) << "and darkened";
}

struct DelayCase {
    const char* name;
    float configured;  // the template's triggerTime
    // Seconds from the warning to the release of the body, not from the hero's placing.
    double sinksAfter;
};

class LilyDelayTest : public FluidTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(LilyDelayTest, SinksItsDelayAfterTheTouch) {
    Pool("River");
    GameObject* pad = engine->CreateGameObject("Pad");
    pad->transform().SetPosition({0, 0, 0});
    pad->AddComponent<BoxCollider>()->size = {1.5f, 0.2f, 1.5f};
    // It starts out held, as Loose reads this flag and would otherwise report the pad as sunk from
    // the start.
    pad->AddComponent<Rigidbody>()->isKinematic = true;
    auto* lily = pad->AddComponent<DrawningLilly>();
    // Configured before it wakes, as a template would.
    lily->triggerTime = GetParam().configured;
    lily->Awake();
    engine->Step();
    Place(lamlin, {0, 0.1f, 0});
    ASSERT_GE(Until([&] { return lily->warned(); }, 1), 0);
    const double sank = Until([&] { return Loose(lily); }, 2);
    // The tolerance is a frame and a half, 0.025 s. An expected 0.035 thus accepts 0.01 to 0.06,
    // which is one to three frames, and 0.6 accepts 0.575 to 0.625.
    EXPECT_NEAR(sank, GetParam().sinksAfter, 1.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(Delays, LilyDelayTest,
                         ::testing::Values(DelayCase{"LeftAtZero", 0, 0.035},
                                           DelayCase{"Configured", 0.6f, 0.6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FluidTest, APadDriftsBackAndForthAroundItsStart) {
    Pool("River");
    GameObject* pad = Spawn("WaterLily", {-2, 0, 0});
    auto* lily = pad->GetComponent<DrawningLilly>();
    const Vec3 start = pad->transform().position();
    const Vec3 along = glm::normalize(lily->direction);
    // Either sign will do, since the drift may set out to the left or to the right.
    EXPECT_NEAR(std::abs(along.x), 1, 1e-4f) << "along its own right";
    EXPECT_GE(lily->offset, DrawningLilly::kMinOffset);
    EXPECT_LE(lily->offset, DrawningLilly::kMaxOffset);
    float lowest = 0, highest = 0;
    // Twelve seconds, to take in a turn at both ends. Each position is projected onto the drift
    // direction, so d is positive on the side the pad heads for first.
    for (int i = 0; i < 60 * 12; ++i) {
        engine->Step();
        const float d = glm::dot(pad->transform().position() - start, along);
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    // The offset is the whole length of the path, with the start in its middle: an offset of 2
    // gives a swing from 1 to -1.
    EXPECT_NEAR(highest, lily->offset / 2, 0.01f) << "the first turn comes after half its length";
    EXPECT_NEAR(lowest, -lily->offset / 2, 0.01f);
    EXPECT_NEAR(pad->transform().position().y, 0, 1e-4f) << "afloat";
}

struct SinkEndCase {
    const char* name;
    bool disappearing;
};

class LilyEndTest : public FluidTest, public ::testing::WithParamInterface<SinkEndCase> {};

TEST_P(LilyEndTest, ADisappearingPadIsGoneTwoSecondsAfterItSinks) {
    Pool("River");
    GameObject* pad = Spawn("WaterLily", {0, 0, 0});
    auto* lily = pad->GetComponent<DrawningLilly>();
    lily->isDisapearing = GetParam().disappearing;
    Ref<GameObject> kept(pad);
    Place(lamlin, {0, 0.1f, 0});
    ASSERT_GE(Until([&] { return Loose(lily); }, 2), 0);
    // The two waits close in on the delay from both sides, ending 0.1 s before it and then 0.1 s
    // after it.
    engine->StepSeconds(DrawningLilly::kDisappearDelay - 0.1);
    ASSERT_TRUE(kept) << "still there just before";
    engine->StepSeconds(0.2);
    EXPECT_EQ(static_cast<bool>(kept), !GetParam().disappearing);
    // The lily goes with its pad, so it may be read only while the pad still exists.
    if (kept) {
        EXPECT_TRUE(Loose(lily)) << "a lasting pad stays loose";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LilyEndTest,
                         ::testing::Values(SinkEndCase{"Disappearing", true},
                                           SinkEndCase{"Lasting", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RestoreCase {
    const char* templateName;
    bool comesBack;
};

class FloatRestoreTest : public FluidTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(FloatRestoreTest, ACheckpointRestoreBringsBackFloesNotPads) {
    Pool("River");
    GameObject* piece = Spawn(GetParam().templateName, {0, 0, 0});
    auto* lily = piece->GetComponent<DrawningLilly>();
    // Taken from the component and not from the transform, because the piece may have drifted
    // since it was spawned.
    const Vec3 start = lily->initialPosition;
    ASSERT_NE(CheckpointManager::Instance.Get(), nullptr);
    // Saved before the touch, so the load has an untouched piece to go back to.
    CheckpointManager::Instance->SaveCheckpointInformation();
    Place(lamlin, {0, 0.1f, 0});
    engine->StepSeconds(2.5);
    // The piece must really have sunk first, or the restore would have nothing to undo.
    ASSERT_TRUE(lily->isDrawning);
    CheckpointManager::Instance->LoadCheckpointInformation();
    engine->StepSeconds(0.5);
    if (!GetParam().comesBack) {
        EXPECT_TRUE(lily->isDrawning);
        EXPECT_LT(piece->transform().position().y, -0.5f) << "a pad stays sunk";
        return;
    }
    EXPECT_FALSE(lily->isDrawning);
    EXPECT_FALSE(Loose(lily));
    EXPECT_FALSE(lily->warned()) << "its look is back to a sound floe";
    EXPECT_NEAR(piece->transform().position().y, start.y, 1e-4f);
    // Half a second has passed since the load and the floe may be drifting again, so only its
    // height is held to the exact start. Sideways it may be up to half its offset away.
    EXPECT_LT(glm::distance(piece->transform().position(), start), lily->offset / 2 + 1e-3f);
    // Starting from opposite extremes makes the first sample set both ends. Over the 3 seconds the
    // span between them shows movement wherever the floe began.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 180; ++i) {
        engine->Step();
        lowest = std::min(lowest, piece->transform().position().x);
        highest = std::max(highest, piece->transform().position().x);
    }
    EXPECT_GT(highest - lowest, 0.1f) << "drifting again";
}

INSTANTIATE_TEST_SUITE_P(Pieces, FloatRestoreTest,
                         ::testing::Values(RestoreCase{"IceFloe", true},
                                           RestoreCase{"WaterLily", false}),
                         [](const auto& info) { return std::string(info.param.templateName); });

}  // namespace
}  // namespace vm::test
