/*
 * Pins the conventions of the math helpers: Euler angles in degrees, forward on +z, up on +y, and
 * roll applied before pitch before yaw. Parameterized tables turn angles or directions into
 * quaternions and check where the axes end up, while single tests cover poles, clamping and zero
 * vectors. Rotations are mostly compared by the angle between them, because different Euler
 * triples can describe the same orientation.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/math.h"

namespace vm {
namespace {

::testing::AssertionResult Near(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    // Compares by distance, so the tolerance bounds the combined error of the three components.
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

// The orientations the game's data uses, with where they point.
struct EulerCase {
    const char* name;
    Vec3 euler;
    Vec3 forward, up;
    // Differs from the input where angles are brought into the range from 0 up to 360: -90 reads
    // back as 270 and -45 as 315.
    Vec3 readBack;  // what QuatToEuler gives for it
    friend void PrintTo(const EulerCase& c, std::ostream* os) { *os << c.name; }
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, PointsWhereTheGameExpects) {
    const Quat q = EulerToQuat(GetParam().euler);
    EXPECT_TRUE(Near(q * kVecForward, GetParam().forward)) << "forward";
    EXPECT_TRUE(Near(q * kVecUp, GetParam().up)) << "up";
}

TEST_P(EulerTest, ReadsBackAsTheSameRotation) {
    const Quat q = EulerToQuat(GetParam().euler);
    const Vec3 back = QuatToEuler(q);
    EXPECT_TRUE(Near(back, GetParam().readBack, 1e-2f));
    // Checks the rotation as well as the angles, with a tolerance in degrees.
    EXPECT_LT(Angle(EulerToQuat(back), q), 0.05f);
}

// For RollThenPitch, yaw and roll turn about the same vertical line once pitch is 90, so only
// their difference matters: 0 - 90 = -90, reported as a yaw of 270 with no roll.
INSTANTIATE_TEST_SUITE_P(
    Math, EulerTest,
    ::testing::Values(
        EulerCase{"Identity", {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        EulerCase{"TurnRight", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        EulerCase{"FaceUp", {-90, 0, 0}, {0, 1, 0}, {0, 0, -1}, {270, 0, 0}},
        EulerCase{"FaceDown", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {90, 0, 0}},
        EulerCase{"FaceUpTurnedAround", {-90, 180, 0}, {0, 1, 0}, {0, 0, 1}, {270, 180, 0}},
        EulerCase{"Roll", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 0, 90}},
        // z applies first, then x: the other order would leave up on +z. Facing
        // straight down, the roll reads back as a turn.
        EulerCase{"RollThenPitch", {90, 0, 90}, {0, -1, 0}, {-1, 0, 0}, {90, 270, 0}},
        EulerCase{"Negative", {0, -45, 0}, {-0.70710678f, 0, 0.70710678f}, {0, 1, 0}, {0, 315, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MathTest, EulerComposesYawPitchRoll) {
    const Vec3 e(30, 45, 60);
    const Vec3 r = glm::radians(e);
    // A quaternion product applies its right factor first, so this rolls about z, then pitches
    // about x, then turns about y.
    const Quat want = glm::angleAxis(r.y, kVecUp) * glm::angleAxis(r.x, kVecRight) *
                      glm::angleAxis(r.z, kVecForward);
    EXPECT_LT(Angle(EulerToQuat(e), want), 1e-3f);
    EXPECT_TRUE(Near(QuatToEuler(want), e, 1e-2f));
}

TEST(MathTest, EulerReadsBackNearTheStraightUpPoles) {
    // Close to 90 degrees yaw and roll are nearly interchangeable, so the single angles may shift.
    // Only the resulting rotation is compared, within half a degree.
    for (float x : {-89.9f, -89.5f, 89.5f, 89.9f}) {
        const Quat q = EulerToQuat({x, 30, 20});
        EXPECT_LT(Angle(EulerToQuat(QuatToEuler(q)), q), 0.5f) << "pitch " << x;
    }
}

struct LookCase {
    const char* name;
    Vec3 direction;
    Vec3 euler;
    friend void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }
};

class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, FacesTheDirectionWithUpKeptUp) {
    const Quat q = LookRotation(GetParam().direction);
    EXPECT_LT(Angle(q, EulerToQuat(GetParam().euler)), 0.01f);
    // The table holds directions that are not of unit length, such as {0, 0, 3}, so the expected
    // side is normalized.
    EXPECT_TRUE(Near(q * kVecForward, glm::normalize(GetParam().direction)));
    EXPECT_GE((q * kVecUp).y, 0.0f);
}

// Positive pitch looks down, which makes {0, -1, 1} a pitch of 45. For {-1, 1, -1} the rise is 1
// over a horizontal length of 1.414, giving -35.264, and the heading towards -x and -z is 225.
INSTANTIATE_TEST_SUITE_P(Math, LookRotationTest,
                         ::testing::Values(LookCase{"Forward", {0, 0, 3}, {0, 0, 0}},
                                           LookCase{"Right", {2, 0, 0}, {0, 90, 0}},
                                           LookCase{"Back", {0, 0, -1}, {0, 180, 0}},
                                           LookCase{"Left", {-1, 0, 0}, {0, 270, 0}},
                                           LookCase{"DownAhead", {0, -1, 1}, {45, 0, 0}},
                                           LookCase{
                                               "UpRightBehind", {-1, 1, -1}, {-35.26439f, 225, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MathTest, LookRotationOfNothingIsNoTurnAndStraightUpStaysARotation) {
    EXPECT_LT(Angle(LookRotation(Vec3(0)), Quat(1, 0, 0, 0)), 1e-4f);
    // Looking straight up leaves no heading to derive from the up axis. The result must still be a
    // unit quaternion, with its own up lying level.
    const Quat up = LookRotation(kVecUp);
    EXPECT_TRUE(Near(up * kVecForward, kVecUp));
    EXPECT_NEAR(glm::length(up), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(up * kVecUp, kVecUp), 0.0f, 1e-4f);
}

TEST(MathTest, MoveTowardsStopsAtTheTarget) {
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // The vector has length 5, so a step of 2.5 goes half way; the step of 7 below would overshoot
    // and ends on the target.
    EXPECT_TRUE(Near(MoveTowards(Vec3(0), Vec3(3, 4, 0), 2.5f), Vec3(1.5f, 2, 0)));
    EXPECT_TRUE(Near(MoveTowards(Vec3(0), Vec3(3, 4, 0), 7), Vec3(3, 4, 0)));
}

TEST(MathTest, InterpolationsClampTheirFactor) {
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    const Quat a = EulerToQuat({0, 0, 0});
    const Quat b = EulerToQuat({0, 90, 0});
    EXPECT_NEAR(Angle(Slerp(a, b, 0.5f), EulerToQuat({0, 45, 0})), 0.0f, 0.01f);
    EXPECT_NEAR(Angle(Slerp(a, b, 2.0f), b), 0.0f, 0.01f);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 30), EulerToQuat({0, 30, 0})), 0.0f, 0.01f);
    // The two rotations are 90 degrees apart, so a limit of 120 ends at b instead of turning past
    // it.
    EXPECT_NEAR(Angle(RotateTowards(a, b, 120), b), 0.0f, 0.01f);
}

TEST(MathTest, AnglesBetweenDirections) {
    EXPECT_NEAR(Angle(kVecForward, kVecRight), 90.0f, 1e-4f);
    EXPECT_NEAR(Angle(kVecForward, -kVecForward), 180.0f, 1e-3f);
    // A zero vector has no direction; the angle is defined as exactly 0 rather than the result of
    // dividing by a zero length.
    EXPECT_EQ(Angle(Vec3(0), kVecUp), 0.0f);
    EXPECT_TRUE(Near(SafeNormalize(Vec3(0)), Vec3(0)));
}

}  // namespace
}  // namespace vm
