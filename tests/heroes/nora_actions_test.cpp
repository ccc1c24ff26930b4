/*
 * Checks a hero's jump and her timed acceleration by releasing her action buttons, queuing input
 * or calling her methods directly, then reading her rigidbody, animator and energy. Jumps need
 * stepped frames, because the impulse acts in a physics step after the release and a landing is
 * accepted only after a threshold time. Acceleration tests follow the cost, the speed, the trail
 * and the reload, also while another hero is active. Listeners on her events record signals that
 * her state alone would not show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "heroes/actions_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "progress/save_file.h"

namespace vm::test {
namespace {

class NoraActionsTest : public ActionsTest {
  protected:
    // The impulses are checked in plain ballistics: Earth's gravity and no drag,
    // whatever the levels are tuned to.
    void SetUp() override {
        // The base has to run first, since Body() reads through nora. Gravity is set through a
        // static call, so it is set again before each test.
        ActionsTest::SetUp();
        Physics::SetGravity({0, -9.81f, 0});
        Body()->drag = 0;
    }
    Rigidbody* Body() const { return nora->GetComponent<Rigidbody>(); }
    Animator* NoraAnimator() const { return nora->GetComponent<Animator>(); }
};

TEST_F(NoraActionsTest, AJumpWithTheJoystickIdleGoesStraightUpForOneEnergy) {
    const float energy = nora->fatigue;
    ReleaseFirst();
    engine->Step();
    EXPECT_TRUE(NoraAnimator()->IsInState("Jump"));
    EXPECT_FLOAT_EQ(nora->fatigue, energy - 1);
    engine->Step();
    // 250 N·s on 25 kg: 10 m/s up, less what gravity took since.
    const Vec3 v = Body()->velocity();
    EXPECT_GT(v.y, 9.0f);
    // The upper bound also rules out a doubled impulse, which would give nearly 20 m/s.
    EXPECT_LT(v.y, 10.01f);
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
    EXPECT_GT(nora->transform().position().y, 0.1f);
}

// A mouse is one pointer: it has left the joystick to click the jump button.
TEST_F(NoraActionsTest, AnIdleJoystickJumpGoesUpForAFingerAndTheWaySheFacesForTheMouse) {
    nora->transform().SetRotation(EulerToQuat({0, 90, 0}));  // facing +x
    struct Case {
        InputEvent::Type press, release;
        bool forward;
    };
    for (const Case c : {Case{InputEvent::Type::TouchDown, InputEvent::Type::TouchUp, false},
                         Case{InputEvent::Type::MouseDown, InputEvent::Type::MouseUp, true}}) {
        // Somewhere on the level, clear of the controls.
        InputEvent down{c.press};
        down.position = {640, 650};
        InputEvent up{c.release};
        up.position = down.position;
        // This tap is not meant to move her. It tells which kind of pointer was used last, and
        // that decides where the jump after it goes when the joystick is idle.
        engine->input().Queue(down);
        engine->input().Queue(up);
        engine->Step();
        // Read after the tap and before the jump, so only the jump's own movement is measured.
        const float x0 = nora->transform().position().x;
        ReleaseFirst();
        engine->StepFrames(3);
        EXPECT_TRUE(NoraAnimator()->IsInState("Jump"));
        const float moved = nora->transform().position().x - x0;
        if (c.forward)
            EXPECT_GT(moved, 0.05f) << "the mouse's jump goes the way she faces";
        else
            EXPECT_NEAR(moved, 0, 1e-3f) << "a finger's idle jump goes straight up";
        if (c.forward) continue;  // the far jump is the last case: she may leave the floor
        // Leaving the floor at 10 m/s under 9.81 m/s² she is back after 2 × 10 / 9.81, about 2.04
        // s, so 2.5 s covers the landing that the next case needs.
        engine->StepSeconds(2.5);
        ASSERT_TRUE(nora->isOnGround);
    }
}

TEST_F(NoraActionsTest, ARunningJumpCarriesHerAlongTheJoystick) {
    Vec3 start = nora->transform().position();
    // The direction is passed in directly, so neither the joystick nor the pointer kind plays a
    // part.
    nora->Jump({1, 0});
    engine->StepFrames(3);
    const Vec3 v = Body()->velocity();
    // 1666 × 0.15 = 249.9 N·s sideways on 25 kg.
    EXPECT_NEAR(v.x, 249.9f / 25, 0.3f);
    // At 10 m/s, three frames of a sixtieth of a second would cover 0.5 m. The lower bound allows
    // for a take-off that comes a physics step after the call.
    EXPECT_GT(nora->transform().position().x, start.x + 0.3f);
}

TEST_F(NoraActionsTest, LandingIsNeverReportedWithinTheThresholdEvenOnFlatGround) {
    // So heavy that the take-off barely lifts her: she never leaves the floor.
    Body()->mass = 1e6f;
    int landings = 0;
    // The event and the isOnGround flag are watched separately, because both have to report the
    // landing.
    nora->alienorOnGround.AddListener(nora, [&] { ++landings; });
    // At this mass 250 N·s gives just 0.00025 m/s. She stays in touch with the floor, so it is the
    // time threshold that holds the landing back.
    ReleaseFirst();
    const double takeOff = Time::time();
    // A negative value stands for no landing yet. The loop stops at the first landing or after 120
    // frames, and the assertion after it catches the second case.
    double landedAt = -1;
    for (int i = 0; i < 120 && landedAt < 0; ++i) {
        engine->Step();
        if (nora->isOnGround) landedAt = Time::time();
    }
    ASSERT_GT(landedAt, 0) << "no landing reported on the floor";
    // The take-off comes with the first physics step after the release.
    EXPECT_GE(landedAt - takeOff, AlienorTheMessenger::kJumpingThreshold - 1e-4);
    EXPECT_LT(landedAt - takeOff, AlienorTheMessenger::kJumpingThreshold + 0.1);
    EXPECT_GE(landings, 1);
    // The animator gets two more frames to leave the jump state after the landing is reported.
    engine->StepFrames(2);
    EXPECT_TRUE(NoraAnimator()->IsInState("Idle"));
}

TEST_F(NoraActionsTest, ARealJumpLandsAgain) {
    ReleaseFirst();
    // By then she is about 10 × 0.3 - 4.905 × 0.09 = 2.6 m up, well clear of the floor. The 2.8 s
    // in total then exceed the flight of about 2.04 s.
    engine->StepSeconds(0.3);
    EXPECT_FALSE(nora->isOnGround);
    EXPECT_TRUE(NoraAnimator()->IsInState("Jump"));
    engine->StepSeconds(2.5);
    EXPECT_TRUE(nora->isOnGround);
    EXPECT_TRUE(NoraAnimator()->GetBool("IsOnGround"));
    EXPECT_FALSE(NoraAnimator()->IsInState("Jump"));
}

namespace {
// Steps once for the press but leaves the release in the queue, so the caller must step again for
// the key to come up.
void TapSpace(Engine& engine) {
    InputEvent down{InputEvent::Type::KeyDown};
    down.key = KeyCode::Space;
    InputEvent up{InputEvent::Type::KeyUp};
    up.key = KeyCode::Space;
    engine.input().Queue(down);
    engine.Step();
    engine.input().Queue(up);
}
}  // namespace

TEST_F(NoraActionsTest, SpaceJumpsWhicheverHeroIsActive) {
    // With another hero active the key must still reach Nora, and must not make the active one
    // jump.
    Activate(piere);
    TapSpace(*engine);
    engine->StepFrames(2);
    EXPECT_TRUE(NoraAnimator()->IsInState("Jump"));
    EXPECT_FALSE(piere->GetComponent<Animator>()->IsInState("Jump"));
}

TEST_F(NoraActionsTest, SpaceWhileTimeIsStoppedDoesNotJumpWhenPlayResumes) {
    engine->time().timeScale = 0;
    // Both the press and the release are delivered while time stands still. If the press were
    // remembered, the jump would show in the frames after the time scale is restored.
    TapSpace(*engine);
    engine->StepFrames(2);
    engine->time().timeScale = 1;
    engine->StepFrames(3);
    EXPECT_FALSE(NoraAnimator()->IsInState("Jump"));
    EXPECT_TRUE(NoraAnimator()->GetBool("IsOnGround"));
}

TEST_F(NoraActionsTest, AccelerationNeedsFiveEnergy) {
    std::vector<float> signals;
    // Records what the event sends, so that a refusal can be told apart from silence: it sends a
    // single -1 and leaves the energy as it was.
    nora->updateFatigue.AddListener(nora, [&](float f) { signals.push_back(f); });
    nora->fatigue = 4;
    ReleaseSecond();
    EXPECT_FALSE(nora->isAccelerated);
    EXPECT_FLOAT_EQ(nora->fatigue, 4);
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_EQ(signals[0], -1);

    // Exactly the cost is enough, and it takes her to zero.
    nora->fatigue = 5;
    ReleaseSecond();
    EXPECT_TRUE(nora->isAccelerated);
    EXPECT_FLOAT_EQ(nora->fatigue, 0);
    EXPECT_FLOAT_EQ(nora->GetSpeed(), 0.3f);
    // The initial speed is raised along with the current one, so both have to be put back when the
    // acceleration ends.
    EXPECT_FLOAT_EQ(nora->GetInitialSpeed(), 0.3f);
    EXPECT_TRUE(nora->messengerTrail);
}

TEST_F(NoraActionsTest, ActionUpgradesLengthenTheAcceleration) {
    // Bought on the upgrade screen: she reads it from the saved upgrades as she starts.
    SaveFile<UpgradesList>("/Upgr.json").Save({{{HeroName::AlieonorTheMessenger, 0, 0, 2}}});
    // A new hero is spawned after the save is written, because the fixture's own nora has already
    // started and would not read it.
    GameObject* spawned = Instantiate("Prefabs/Heroes/Alienor", Vec3{0, 0, 6}, Quat{1, 0, 0, 0});
    auto* upgraded = spawned->GetComponent<AlienorTheMessenger>();
    // Set before the first step so that it counts at her start. Two upgrades of 1 s on top of the
    // basic 5 s make the 7 s asserted below.
    upgraded->accelerationIncrement = 1;
    engine->Step();
    ASSERT_FLOAT_EQ(upgraded->accelerationTime, 7);
    upgraded->Accelerate();
    // 6.9 s and then 7.05 s bracket the end of the acceleration. The reload begins there and is
    // over within the next 5.1 s.
    engine->StepSeconds(6.9);
    EXPECT_TRUE(upgraded->isAccelerated);
    EXPECT_NEAR(upgraded->GetSecondActionPercentage(), 6.9f / 7, 0.01f);
    engine->StepSeconds(0.15);
    EXPECT_FALSE(upgraded->isAccelerated);
    EXPECT_FLOAT_EQ(upgraded->GetSpeed(), AlienorTheMessenger::kInitialSpeed);
    EXPECT_TRUE(upgraded->isSecondActionReloading);
    engine->StepSeconds(5.1);
    EXPECT_FALSE(upgraded->isSecondActionReloading);
}

TEST_F(NoraActionsTest, ASecondPressDuringAnAccelerationCostsNothing) {
    nora->fatigue = 12;
    ReleaseSecond();
    engine->StepSeconds(1);
    const float shareBefore = nora->GetSecondActionPercentage();
    ReleaseSecond();
    engine->Step();
    // 12 - 5 = 7, while a second charge would have left 2. The share going on upward shows that
    // the timer was not restarted either.
    EXPECT_FLOAT_EQ(nora->fatigue, 7);
    EXPECT_FLOAT_EQ(nora->GetInitialSpeed(), 0.3f);
    EXPECT_GT(nora->GetSecondActionPercentage(), shareBefore);
}

TEST_F(NoraActionsTest, AnAccelerationEndingWhileSheIsNotActiveStillRestoresHer) {
    ReleaseSecond();
    engine->Step();
    // The raw pointer is used just while the trail is known to exist. Later its end is read from
    // the Ref.
    GameObject* trail = nora->messengerTrail.Get();
    ASSERT_NE(trail, nullptr);
    ASSERT_TRUE(trail->transform().IsChildOf(nora->transform()));
    Activate(lamlin);
    float lastShare = 0;
    // Subscribed while she is inactive, to show that her timer still runs to a last report of
    // exactly 1.
    nora->accelerateTimer.AddListener(nora, [&](float share) { lastShare = share; });
    engine->StepSeconds(5.1);
    EXPECT_FALSE(nora->isAccelerated);
    EXPECT_FLOAT_EQ(nora->GetSpeed(), AlienorTheMessenger::kInitialSpeed);
    EXPECT_FLOAT_EQ(nora->GetInitialSpeed(), AlienorTheMessenger::kInitialSpeed);
    EXPECT_FALSE(nora->messengerTrail);
    EXPECT_EQ(lastShare, 1);
}

TEST_F(NoraActionsTest, AHalfBlockTakesTheJumpButNotTheAcceleration) {
    // Despite its name this call is not a query: it puts the half block on her.
    nora->IsHalfBlocked(2);
    const float energy = nora->fatigue;
    nora->Jump({0, 0});
    // Unchanged energy shows that the jump was refused before it was paid for.
    EXPECT_FLOAT_EQ(nora->fatigue, energy);
    nora->Accelerate();
    EXPECT_TRUE(nora->isAccelerated);
}

}  // namespace
}  // namespace vm::test
