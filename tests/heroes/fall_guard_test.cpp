/*
 * Checks that a hero who falls out of the level dies and ends play, while one who stands or lands
 * on the floor lives. The first tests move Nora in a loaded level and let it run for four seconds;
 * the last one asks a FallGuard directly about heights.
 */
#include "heroes/fall_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "heroes/hero_fixture.h"
#include "platform/core/transform.h"

namespace vm::test {
namespace {

class FallOutOfTheLevel : public HeroLevelTest {
  protected:
    AlienorTheMessenger* Nora() { return FindHero<AlienorTheMessenger>(); }
    void PlaceNora(Vec3 position) { Nora()->transform().SetPosition(position); }
    void RunSeconds(double seconds) { engine->StepSeconds(seconds); }
};

// Past the floor's edge there is nothing to land on: she falls and must die, so
// the level ends instead of waiting for ever.
TEST_F(FallOutOfTheLevel, AHeroPastTheEdgeDiesAndTheLevelLeavesPlay) {
    Open("Level1");
    PlaceNora({60, 0.5f, 0});
    RunSeconds(4);
    EXPECT_TRUE(Nora()->IsDying());
    EXPECT_LE(Nora()->health, 0);
    EXPECT_NE(GameManager::Instance->state, GameState::Active);
}

TEST_F(FallOutOfTheLevel, AHeroOnTheGroundOrInAHighJumpLives) {
    Open("Level1");
    RunSeconds(4);
    EXPECT_FALSE(Nora()->IsDying()) << "standing on the floor";
    PlaceNora({0, 12, 0});
    RunSeconds(4);
    EXPECT_FALSE(Nora()->IsDying()) << "dropped from high above the floor onto it";
}

TEST(FallGuard, TheLimitLiesAMarginBelowTheLowestGroundOrTheStart) {
    Engine engine(TestOptions());
    FallGuard withoutGround;
    // The engine holds no ground, so this first call makes the starting height 3 the reference.
    // The limit is read only after it, and a point 0.01 below that limit counts as fallen.
    EXPECT_FALSE(withoutGround.Fell({0, 3, 0}));
    EXPECT_FLOAT_EQ(*withoutGround.limit(), 3 - FallGuard::kMargin);
    EXPECT_TRUE(withoutGround.Fell({0, 3 - FallGuard::kMargin - 0.01f, 0}));
}

}  // namespace
}  // namespace vm::test
