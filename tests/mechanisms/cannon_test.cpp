// The cannon through the real input: a click (or, on a phone, a touch) on the
// level's screen picture while a hero holds the plate turns the barrel toward the
// point at 150 degrees a second and fires a ball level along the ground to it.

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy.h"
#include "heroes/fireball.h"
#include "mechanism_fixture.h"
#include "mechanisms/cannon.h"
#include "platform/core/ref.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace vm::test {
namespace {

class CannonTest : public MechanismTest {
  protected:
    // Every test starts with a hero on the plate, so one that needs an idle cannon has to move her
    // away first.
    void SetUp() override {
        MechanismTest::SetUp();
        root = Spawn("Cannon", {0, 0, 0});
        cannon = In<Cannon>(root, "Gun");
        plate = In<TileButtonSimple>(root, "Plate");
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them.
        ASSERT_TRUE(cannon && plate);
        LayFloor();
        // Nora, whom the camera follows, holds the plate.
        HoldPlate();
        // Gives her time to come to rest on the plate and the camera time to follow, before any
        // screen point is worked out.
        engine->StepSeconds(1.5);
        Sounds();
    }
    void HoldPlate() { Place(nora, plate->transform().position() + Vec3{0, 0.3f, 0}); }
    Vec2 ScreenOf(Vec3 world) const { return Vec2(Camera::main()->WorldToScreenPoint(world)); }
    void Queue(InputEvent::Type type, Vec2 at, int id = 0) {
        engine->input().Queue(InputEvent{type, id, at});
    }
    /// A left click on the screen point of a world point: moved there, pressed,
    /// released a frame later.
    void Click(Vec3 world) {
        // Worked out once, so the press and the release share a pixel even if the camera moves
        // between the two frames.
        const Vec2 at = ScreenOf(world);
        Queue(InputEvent::Type::MouseMove, at);
        Queue(InputEvent::Type::MouseDown, at);
        engine->Step();
        Queue(InputEvent::Type::MouseUp, at);
        engine->Step();
    }
    /// Degrees between the barrel's forward and the way to a point.
    float OffBy(Vec3 world) const {
        const Transform& barrel = cannon->barrel->transform();
        Vec3 way = world - barrel.position();
        // The height is dropped so that a target lower than the barrel does not count as an error
        // in aim.
        way.y = 0;
        return Angle(barrel.rotation() * Vec3{0, 0, 1}, way);
    }
    int Balls() const { return static_cast<int>(FindObjectsOfType<Fireball>().size()); }

    GameObject* root = nullptr;
    Cannon* cannon = nullptr;
    TileButtonSimple* plate = nullptr;
    const Vec3 right{7, 0, 0};  // 90 degrees off the barrel, which faces +z
};

TEST_F(CannonTest, AClickTurnsTheBarrelForAboutASecondsPartThenFiresOneBallThere) {
    ASSERT_TRUE(cannon->isReadyForFire);
    EXPECT_TRUE(cannon->activePartickle->activeSelf()) << "the ready cannon shows it";
    Click(right);
    // The target comes back from a screen point through the camera, so it matches the world point
    // only roughly.
    EXPECT_NEAR(cannon->currentTarget.x, right.x, 0.3f);
    EXPECT_NEAR(cannon->currentTarget.z, right.z, 0.3f);
    EXPECT_TRUE(cannon->aimLine->activeSelf() && cannon->aimMark->activeSelf()) << "aim shown";
    // The 90 degrees at 150 a second take 0.6 s. After 0.4 s about 30 degrees remain, and after
    // 0.75 s the turn is over and the ball has left.
    engine->StepSeconds(0.4);
    EXPECT_EQ(cannon->shots(), 0) << "still turning";
    EXPECT_GT(OffBy(right), 10);
    engine->StepSeconds(0.35);
    EXPECT_EQ(cannon->shots(), 1);
    EXPECT_LT(OffBy(right), 0.1f);

    // The ball flies level at the muzzle's height toward the point.
    Fireball* ball = FindObjectOfType<Fireball>();
    ASSERT_NE(ball, nullptr);
    EXPECT_FLOAT_EQ(ball->fireballPower, 250);
    const float muzzle = cannon->smokePoint->transform().position().y;
    engine->StepSeconds(0.2);
    // Looked up afresh, because the ball may have burst and been destroyed during the step. In
    // that case its position is not checked.
    if ((ball = FindObjectOfType<Fireball>())) {
        EXPECT_NEAR(ball->transform().position().y, muzzle, 0.05f);
        EXPECT_GT(ball->transform().position().x, 1.5f);
        EXPECT_NEAR(ball->transform().position().z, 0, 0.3f);
    }
    engine->StepSeconds(1);
    EXPECT_EQ(cannon->shots(), 1) << "one click, one ball";
}

TEST_F(CannonTest, TheBallBurstsVisiblyOnAnEnemyInItsWayAndHurtsIt) {
    GameObject* orc = Instantiate("Prefabs/Enemies/GreenOrc", right, Quat{1, 0, 0, 0});
    ASSERT_NE(orc, nullptr);
    auto* enemy = orc->GetComponent<Enemy>();
    const float before = enemy->GetHealth();
    engine->Step();
    Sounds();
    Click(right);
    bool burst = false;
    // Checks after every frame for up to 180 frames, so even a short-lived blast is noticed.
    for (int i = 0; i < 180 && !burst; ++i) {
        engine->Step();
        burst = FindGameObject("CannonBlast") != nullptr;
    }
    EXPECT_TRUE(burst) << "the hit shows";
    EXPECT_EQ(Count(Sounds(), "cannonExploisonSound"), 1);
    // An enemy with 250 health or less dies of the hit, so either its death or the full loss is
    // accepted.
    EXPECT_TRUE(enemy->IsDead() || enemy->GetHealth() <= before - 250 + 1e-3f);
}

TEST_F(CannonTest, AClickOnThePointItAimsAtFiresInTheSameFrame) {
    Click(right);
    engine->StepSeconds(1);
    ASSERT_EQ(cannon->shots(), 1);
    // The barrel already points here from the first shot, so there is no turn left to wait for and
    // the press can fire at once.
    const Vec2 at = ScreenOf(right);
    Queue(InputEvent::Type::MouseDown, at);
    engine->Step();
    Queue(InputEvent::Type::MouseUp, at);
    engine->Step();
    EXPECT_EQ(cannon->shots(), 2);
}

TEST_F(CannonTest, OnlyAHeroOnThePlateMakesItReady) {
    Park(nora);
    engine->StepSeconds(1);
    ASSERT_FALSE(cannon->isReadyForFire);
    EXPECT_FALSE(cannon->activePartickle->activeSelf());
    // She steps on and off again, so the click below meets a cannon that has been ready and must
    // have stopped being so.
    HoldPlate();
    engine->StepSeconds(1);
    Park(nora);
    engine->StepSeconds(1);
    Click(right);
    engine->StepSeconds(1.5);
    EXPECT_EQ(cannon->shots(), 0) << "a click with nobody on the plate does nothing";
}

TEST_F(CannonTest, AShotAlreadyTurningStillFiresAfterTheHeroStepsOff) {
    Click(right);
    // About 30 of the 90 degrees are done when she leaves, so the shot is ordered but not yet
    // fired.
    engine->StepSeconds(0.2);
    Park(nora);
    engine->StepSeconds(1.2);
    EXPECT_FALSE(cannon->isReadyForFire);
    EXPECT_EQ(cannon->shots(), 1);
    // The opposite side would need a long turn, and the 1.5 s that follow leave enough time for it
    // if the click were accepted.
    Click(Vec3{-7, 0, 0});
    engine->StepSeconds(1.5);
    EXPECT_EQ(cannon->shots(), 1) << "later clicks are ignored";
}

TEST_F(CannonTest, AClickOnAButtonOrOutsideTheLevelAimsNothing) {
    GameObject* button = engine->FindObjectByPath("Canvas/ActionButtons/FirstActionButton");
    ASSERT_NE(button, nullptr);
    const Vec2 onButton = button->GetComponent<RectTransform>()->screenRect().center();
    Queue(InputEvent::Type::MouseMove, onButton);
    Queue(InputEvent::Type::MouseDown, onButton);
    engine->Step();
    Queue(InputEvent::Type::MouseUp, onButton);
    // Longer than the cannon needs for a half turn, so no shot means that none was ordered, not
    // that one is still on its way.
    engine->StepSeconds(1.5);
    EXPECT_EQ(cannon->shots(), 0) << "a click on an action button";
    // A point of nothing the cannon may aim at (the sky, outside the level).
    cannon->mask = LayerMask::Only(20);
    // The same point fires in the other tests. Here the changed mask alone keeps the click from
    // finding a target.
    Click(right);
    engine->StepSeconds(1.5);
    EXPECT_EQ(cannon->shots(), 0) << "a click on nothing of its layers";
}

TEST_F(CannonTest, OnAPhoneAFingerHeldOnTheAimedPointFiresEveryFrame) {
    cannon->isPlatformPC = false;
    const Vec2 at = ScreenOf(right);
    Queue(InputEvent::Type::TouchDown, at, 1);
    engine->StepSeconds(1);
    // The finger has been firing since the turn ended, so the count is taken as a base and not
    // compared with a fixed number.
    const int fired = cannon->shots();
    EXPECT_GE(fired, 1);
    engine->StepFrames(10);
    EXPECT_EQ(cannon->shots(), fired + 10) << "one ball a frame while the finger stays";
    Queue(InputEvent::Type::TouchUp, at, 1);
    // Lets the lifted finger take effect before the count that must then stay the same.
    engine->StepFrames(2);
    const int after = cannon->shots();
    engine->StepFrames(10);
    EXPECT_EQ(cannon->shots(), after);
}

}  // namespace
}  // namespace vm::test
