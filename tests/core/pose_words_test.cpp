/*
 * Feeds animator state names to PoseTable::MotionOf and checks the motion each one gives, from
 * plain names such as "Idle" to compound ones such as "HeroRun", with "Standing" expected to give
 * None.
 */
#include <gtest/gtest.h>

#include "platform/render/pose_source.h"

namespace vm::test {
namespace {

// State names as the heroes' and enemies' controllers write them.
TEST(PoseWordsTest, TheGamesStatesMoveAsTheirNamesSay) {
    struct Case {
        const char* state;
        PoseMotion want;
    };
    const Case cases[] = {
        {"Idle", PoseMotion::Idle},       {"HeroRun", PoseMotion::Run},
        {"Sprint", PoseMotion::Run},      {"HammerHit", PoseMotion::Attack},
        {"Fireball", PoseMotion::Cast},   {"Heal", PoseMotion::Cast},
        {"JumpUp", PoseMotion::Jump},     {"Falling", PoseMotion::Fall},
        {"Hurt", PoseMotion::Hit},        {"Death", PoseMotion::Die},
        {"Victory", PoseMotion::Victory}, {"Standing", PoseMotion::None},
    };
    // Streaming the name tells which row failed, and EXPECT lets the later rows run.
    for (const Case& c : cases) EXPECT_EQ(PoseTable::MotionOf(c.state), c.want) << c.state;
}

}  // namespace
}  // namespace vm::test
