#include <gtest/gtest.h>

#include "platform/render/pose_source.h"

namespace vm::test {
namespace {

// Words of this test's own: the engine knows none until a game registers them.
constexpr PoseWord kTestWords[] = {
    {"stroll", PoseMotion::Walk}, {"trolley", PoseMotion::Attack}, {"sit", PoseMotion::Fall}};

}  // namespace

VM_REGISTER_POSE_WORDS(kTestWords)

namespace {

TEST(PoseTableTest, ANameMovesAsTheFirstRegisteredWordItContains) {
    struct Case {
        const char* name;
        PoseMotion want;
    };
    const Case cases[] = {
        {"GuardStroll", PoseMotion::Walk},
        {"STROLL", PoseMotion::Walk},
        // A name holding two words moves as the one registered first.
        {"Trolley", PoseMotion::Attack},
        {"Strolley", PoseMotion::Walk},
        {"Sitting", PoseMotion::Fall},
        {"Idle", PoseMotion::None},
        {"", PoseMotion::None},
    };
    for (const Case& c : cases) EXPECT_EQ(PoseTable::MotionOf(c.name), c.want) << c.name;
}

TEST(PoseTableTest, ANameWithoutAWordStandsStill) {
    for (int part = 0; part <= static_cast<int>(PosePart::Prop); ++part)
        EXPECT_EQ(PoseMatrix("Nothing", 0.3f, static_cast<PosePart>(part)), Mat4(1));
}

TEST(PoseTableTest, ARegisteredWordGivesItsMotionsMovement) {
    const Mat4 byName = PoseMatrix("GuardStroll", 0.25f, PosePart::LeftLeg);
    EXPECT_EQ(byName, PoseMatrix(PoseMotion::Walk, 0.25f, PosePart::LeftLeg));
    EXPECT_NE(byName, Mat4(1));
}

}  // namespace
}  // namespace vm::test
