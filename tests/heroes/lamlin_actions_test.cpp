/*
 * Puts one hero's two actions to work through queued input and stepped frames, then reads his
 * public state, the scene and the sound journal for the outcome. The second action loads or
 * unloads a fireball, a click aims and fires a loaded one, and the first action makes him
 * invisible. Input takes effect when the engine steps, so the helpers here pair queuing with
 * stepping. The last two tests bypass his actions and launch the fireball prefab directly, to
 * check its flight and collisions alone.
 */
#include <gtest/gtest.h>

#include "heroes/actions_fixture.h"
#include "heroes/fireball.h"
#include "platform/anim/animator.h"
#include "platform/core/journal.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "ui/direction_joystick_script.h"

namespace vm::test {
namespace {

class LamlinActionsTest : public ActionsTest {
  protected:
    void SetUp() override {
        ActionsTest::SetUp();
        Activate(lamlin);
    }
    // Depends on where the camera is now, so the point should be worked out just before the click
    // that uses it. The conversion to Vec2 drops the depth.
    Vec2 ScreenOf(Vec3 world) const { return Vec2(Camera::main()->WorldToScreenPoint(world)); }
    // The move and the press share one frame and the release falls in the next, so a click costs
    // two steps of game time.
    void Click(Vec2 screen) {
        InputEvent move{InputEvent::Type::MouseMove, 0, screen};
        InputEvent down{InputEvent::Type::MouseDown, 0, screen};
        InputEvent up{InputEvent::Type::MouseUp, 0, screen};
        engine->input().Queue(move);
        engine->input().Queue(down);
        engine->Step();
        engine->input().Queue(up);
        engine->Step();
    }
    // Searches everything journalled so far, so a test that asks about one action has to clear the
    // journal before it.
    bool SoundPlayed(const std::string& clip) const {
        for (const auto& s : engine->journal().sounds) {
            if (s.clip == clip) return true;
        }
        return false;
    }
    // Looks before it steps, so a ball already in flight is returned without moving time on. For
    // 1.5 seconds it steps at most 90 frames, then gives up with null.
    Fireball* WaitForFireball(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (Fireball* f = FindObjectOfType<Fireball>()) return f;
            engine->Step();
        }
        return nullptr;
    }
};

TEST_F(LamlinActionsTest, UnloadingRefundsEvenAboveTheMaximum) {
    ReleaseSecond();
    EXPECT_TRUE(lamlin->IsFireballCharged());
    EXPECT_FLOAT_EQ(lamlin->fatigue, lamlin->GetInitialFatigue() - 1);
    // Loading took the energy from full to full - 1. Filling it up again by hand means the refund
    // of 1 ends at full + 1, which shows that it is not clamped.
    lamlin->fatigue = lamlin->GetInitialFatigue();
    ReleaseSecond();
    EXPECT_FALSE(lamlin->IsFireballCharged());
    EXPECT_FLOAT_EQ(lamlin->fatigue, lamlin->GetInitialFatigue() + 1);
}

TEST_F(LamlinActionsTest, ALoadedFireballFiresAtATapAfterASwitch) {
    ReleaseSecond();
    Activate(nora);
    const Vec3 target = lamlin->transform().position() + Vec3{3, 0, 4};
    Click(ScreenOf(target));
    EXPECT_FALSE(lamlin->IsFireballCharged());
    EXPECT_NEAR(lamlin->currentTarget.x, target.x, 0.05f);
    // The x and z follow the clicked point, but the height is 1 and not that of the point.
    EXPECT_FLOAT_EQ(lamlin->currentTarget.y, 1);
    EXPECT_NEAR(lamlin->currentTarget.z, target.z, 0.05f);
    // The charge is gone right after the click, while the ball itself may come later, hence the
    // wait.
    Fireball* fireball = WaitForFireball(1.5f);
    ASSERT_NE(fireball, nullptr);
    EXPECT_FLOAT_EQ(fireball->fireballPower, lamlin->GetHitPower());
    const Vec3 d = fireball->direction;
    // The offset (3, 0, 4) is 5 long, so the direction from his own position is (0.6, 0.8). The
    // bounds sit a little lower because the ball need not start exactly there.
    EXPECT_GT(d.x, 0.4f);
    EXPECT_GT(d.z, 0.6f);
    // He turned to face it.
    const Vec3 facing = lamlin->transform().rotation() * Vec3{0, 0, 1};
    // Height is removed from his facing before comparing. A dot product above 0.999 means he is
    // within about 2.6 degrees of the target.
    EXPECT_GT(glm::dot(glm::normalize(Vec3{facing.x, 0, facing.z}), glm::normalize(Vec3{3, 0, 4})),
              0.999f);
}

TEST_F(LamlinActionsTest, TheTouchThatEndsAJoystickDragDoesNotAim) {
    ReleaseSecond();
    const Vec2 release = ScreenOf(lamlin->transform().position() + Vec3{0, 0, 4});
    DirectionJoystickScript::Instance->dragPosition = release;
    // A click on the very pixel where the drag ended counts as the end of that drag and leaves the
    // fireball loaded. The next click, 30 pixels to the right, is an ordinary one and fires.
    Click(release);
    EXPECT_TRUE(lamlin->IsFireballCharged());
    Click(release + Vec2{30, 0});
    EXPECT_FALSE(lamlin->IsFireballCharged());
}

TEST_F(LamlinActionsTest, TouchesAimOnPhones) {
    lamlin->isPlatformPC = false;
    ReleaseSecond();
    const Vec2 where = ScreenOf(lamlin->transform().position() + Vec3{-2, 0, 5});
    // The touch is never lifted here: the press alone has to spend the charge and start the turn
    // within one step.
    engine->input().Queue(InputEvent{InputEvent::Type::TouchDown, 3, where});
    engine->Step();
    EXPECT_FALSE(lamlin->IsFireballCharged());
    EXPECT_TRUE(lamlin->GetComponent<Animator>()->GetBool("IsRotating"));
}

TEST_F(LamlinActionsTest, AimingEndsTheInvisibilityEvenWhenTheRayMisses) {
    ReleaseFirst();
    ASSERT_TRUE(lamlin->IsInvisible());
    // Every mesh under him has to change, since one left opaque or casting a shadow would still
    // show him.
    for (MeshRenderer* r : lamlin->gameObject().GetComponentsInChildren<MeshRenderer>()) {
        EXPECT_EQ(r->material.mode, BlendMode::SeeThrough);
        EXPECT_FALSE(r->castShadows);
    }
    ReleaseSecond();
    // The top of the screen is sky.
    Click({Screen::width() / 2, Screen::height() - 2});
    // The click ends the invisibility even though it finds no target, but the fireball stays
    // loaded because nothing was aimed at.
    EXPECT_FALSE(lamlin->IsInvisible());
    EXPECT_TRUE(lamlin->IsFireballCharged());
    EXPECT_NE(lamlin->GetComponentInChildren<MeshRenderer>()->material.mode, BlendMode::SeeThrough);
}

TEST_F(LamlinActionsTest, InvisibilityLastsTenSeconds) {
    const float energy = lamlin->fatigue;
    ReleaseFirst();
    EXPECT_FLOAT_EQ(lamlin->fatigue, energy - 3);
    // 9.8 s and then 10.1 s in total bracket the ten-second limit from both sides.
    engine->StepSeconds(9.8);
    EXPECT_TRUE(lamlin->IsInvisible());
    engine->StepSeconds(0.3);
    EXPECT_FALSE(lamlin->IsInvisible());
    EXPECT_FLOAT_EQ(lamlin->GetFirstActionPercentage(), 0);
}

TEST_F(LamlinActionsTest, InvisibilityIsRefusedAtTwoEnergyWithTheSound) {
    // One short of the 3 that the action costs, so it must be refused and the energy left alone.
    lamlin->fatigue = 2;
    engine->journal().Clear();
    ReleaseFirst();
    engine->Step();
    EXPECT_FALSE(lamlin->IsInvisible());
    EXPECT_FLOAT_EQ(lamlin->fatigue, 2);
    EXPECT_TRUE(SoundPlayed("lambertFirstAction"));
}

TEST_F(LamlinActionsTest, AFireballBurnsThroughSkeletonArmsAndExplodesOnAWall) {
    const Vec3 start = lamlin->transform().position() + Vec3{0, 1, 2};
    // The start is raised by 1, so the arms and the wall are lowered by 1 again. They stand 2 and
    // 6 ahead of the ball.
    Ref<GameObject> arms = Spawn("TestArms", start + Vec3{0, -1, 2});
    Spawn("TestWall", start + Vec3{0, -1, 6});
    Ref<GameObject> ball = Instantiate("Prefabs/Effects/Fireball", start, Quat{1, 0, 0, 0});
    ball->GetComponent<Fireball>()->SetFireballDirection(start + Vec3{0, 0, 10});
    engine->StepSeconds(0.3);
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The ball
    // must by now be beyond 2.5, past the arms at 2, and still alive.
    EXPECT_FALSE(arms);
    ASSERT_TRUE(ball);
    EXPECT_GT(ball->transform().position().z, start.z + 2.5f);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(ball);
    EXPECT_NE(FindGameObject("Explosion"), nullptr);
}

TEST_F(LamlinActionsTest, AFireballThatLeavesTheViewGoes) {
    Ref<GameObject> ball = Instantiate("Prefabs/Effects/Fireball", Vec3{0, 1, 2}, Quat{1, 0, 0, 0});
    // The argument is a point to fly toward, not a direction vector. It shares the ball's y and z,
    // so the flight is straight along -x.
    ball->GetComponent<Fireball>()->SetFireballDirection({-100, 1, 2});
    engine->StepSeconds(3);
    EXPECT_FALSE(ball);
}

}  // namespace
}  // namespace vm::test
