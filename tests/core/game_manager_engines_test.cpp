/*
 * Runs two engines side by side and checks that GameManager::Instance gives the manager of the
 * engine that is current. Creating an engine, stepping it or calling MakeCurrent makes it the
 * current one, so the same expression can change its answer between two lines.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/game_manager.h"
#include "platform/scene/scene_manager.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

// The automation opens a second load beside the running game: each engine keeps its
// own level manager.
class GameManagerEnginesTest : public LevelTest {
  protected:
    // The new engine becomes current on return, so a test must read its own manager before calling
    // this.
    std::unique_ptr<Engine> OtherEngine() {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "level");
        return std::make_unique<Engine>(options);
    }
};

TEST_F(GameManagerEnginesTest, AnEngineWithoutALevelHasNoManager) {
    Open("Level7");
    GameManager* mine = GameManager::Instance;
    ASSERT_NE(mine, nullptr);
    auto other = OtherEngine();
    EXPECT_EQ(GameManager::Instance.Get(), nullptr);
    engine->MakeCurrent();
    EXPECT_EQ(GameManager::Instance.Get(), mine);
}

TEST_F(GameManagerEnginesTest, ClosingOneLevelLeavesTheOthersManager) {
    Open("Level7");
    GameManager* mine = GameManager::Instance;
    auto other = OtherEngine();
    ASSERT_TRUE(other->scenes().LoadSceneNow("Level12"));
    other->Step();
    GameManager* theirs = GameManager::Instance;
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    EXPECT_EQ(theirs->GetLevel(), 12);

    // Stepping the first engine switches back to it, so the level number is 7 again and not 12.
    engine->Step();
    EXPECT_EQ(GameManager::Instance->GetLevel(), 7);
    // The second engine is destroyed while the first is current, and the first one's manager has
    // to stay registered, also after another step.
    other.reset();
    EXPECT_EQ(GameManager::Instance.Get(), mine);
    engine->Step();
    EXPECT_EQ(GameManager::Instance.Get(), mine);
}

}  // namespace
}  // namespace vm::test
