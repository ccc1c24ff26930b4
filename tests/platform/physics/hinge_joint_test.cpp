/*
 * Hangs a door panel on a hinge and checks that its motor drives it to either limit, that it rests
 * without the motor, and that the motor's settings pass through JSON. Each test starts from the
 * same door and changes what it needs.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/hinge_joint.h"

namespace vm::test {
namespace {

class HingeJointTest : public PhysicsTest {
  protected:
    /// A door panel hung on the world about +y through its left edge.
    HingeJoint* Door() {
        GameObject* door = Box("Door", {0, 1, 0}, {1, 2, 0.1f});
        Rigidbody* rb = Body(door, 20);
        // Without gravity the motor is the one thing that turns the panel.
        rb->useGravity = false;
        auto* hinge = door->AddComponent<HingeJoint>();
        // In the panel's own space: half its 1 m width to the left, which is (-0.5, 1, 0) in the
        // world.
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 1, 0};
        hinge->useLimits = true;
        hinge->limits = {-80, 80, 0};
        hinge->useMotor = true;
        hinge->motor = {90, 500, false};
        return hinge;
    }
};

TEST_F(HingeJointTest, MotorTurnsToTheLimitAndBackWhenNegated) {
    HingeJoint* hinge = Door();
    // 80 degrees at 90 a second take about 0.9 seconds; the rest of the time shows that the limit
    // holds.
    engine->StepSeconds(2.5);
    EXPECT_NEAR(hinge->angle(), 80, 3);
    // Positive turns by the right-hand rule about +y: +z toward +x.
    EXPECT_NEAR(hinge->transform().eulerAngles().y, 80, 3);
    // The pivot edge stays put while the panel swings.
    const Vec3 edge = hinge->transform().TransformPoint({-0.5f, 0, 0});
    EXPECT_NEAR(glm::length(edge - Vec3(-0.5f, 1, 0)), 0, 0.02f);

    // The motor is copied, changed and assigned back as a whole.
    JointMotor m = hinge->motor;
    m.targetVelocity = -m.targetVelocity;
    hinge->motor = m;
    // Half a second covers at most 45 of the 160 degrees, so the speed is read in mid-swing,
    // before the other limit stops the panel.
    engine->StepSeconds(0.5);
    EXPECT_LT(hinge->velocity(), -60);
    engine->StepSeconds(2.5);
    EXPECT_NEAR(hinge->angle(), -80, 3);
}

TEST_F(HingeJointTest, WithoutMotorThePanelStaysWhereItIs) {
    HingeJoint* hinge = Door();
    hinge->useMotor = false;
    engine->StepSeconds(1);
    EXPECT_NEAR(hinge->angle(), 0, 0.5f);
}

TEST_F(HingeJointTest, MotorReadsAndWritesAsJson) {
    HingeJoint* hinge = Door();
    // Goes through the registry by name, the way a field is reached without knowing the class.
    const ComponentType* type = ComponentRegistry::Instance().Find("HingeJoint");
    ASSERT_NE(type, nullptr);
    const FieldInfo* motor = type->FindField("motor");
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->read(*hinge)["targetVelocity"], 90);
    FieldContext ctx;
    motor->write(*hinge, nlohmann::json::parse(R"({"targetVelocity": -45, "force": 10})"), ctx);
    // The field that the JSON leaves out is still false, as Door set it.
    EXPECT_EQ(hinge->motor, (JointMotor{-45, 10, false}));
    // An unknown key is refused with an error and not skipped.
    EXPECT_THROW(motor->write(*hinge, nlohmann::json::parse(R"({"speed": 1})"), ctx), FieldError);
}

}  // namespace
}  // namespace vm::test
