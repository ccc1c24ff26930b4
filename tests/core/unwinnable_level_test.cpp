/*
 * Steps the engine once on a level and searches its journal for warnings that the level cannot be
 * won. A bare GameManager, with neither heroes nor exit points, must bring both warnings, while
 * Level1 must bring none.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

// The part may stand anywhere in a line, so callers need not know the full message.
bool Logged(Engine& engine, const std::string& part) {
    for (const std::string& line : engine.journal().logs)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

// A level its author cannot finish should say so when it opens.
TEST(UnwinnableLevel, ALevelWithoutHeroesOrExitPointsSaysItCanNeverBeWon) {
    Engine engine(TestOptions());
    engine.CreateGameObject("Managers")->AddComponent<GameManager>()->level = 5;
    engine.Step();
    EXPECT_TRUE(Logged(engine, "the level has no heroes"));
    EXPECT_TRUE(Logged(engine, "the level has no exit points"));
}

TEST(UnwinnableLevel, AShippedLevelSaysNothing) {
    Engine engine(TestOptions());
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Level1"));
    engine.Step();
    EXPECT_FALSE(Logged(engine, "can never be won"));
}

}  // namespace
}  // namespace vm::test
