#pragma once
// An engine whose assets are the level fixtures (small levels, heroes, exit points).

#include <string>

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "level");
        engine = std::make_unique<Engine>(options);
    }
    void TearDown() override { engine.reset(); }
    /// Opens a level and runs its first frame.
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadSceneNow(scene));
        engine->Step();
    }
    GameObject* Find(const std::string& path) const { return engine->FindObjectByPath(path); }
    std::unique_ptr<Engine> engine;
};

}  // namespace vm::test
