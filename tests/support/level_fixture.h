#pragma once
// An engine whose assets are one folder of tests/fixtures laid over the game's
// own, for tests that open small levels.

#include <string>

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {

class FixtureLevelTest : public ::testing::Test {
  protected:
    explicit FixtureLevelTest(std::string folder) : folder_(std::move(folder)) {}
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / folder_);
        engine = std::make_unique<Engine>(options);
    }
    void TearDown() override { engine.reset(); }
    /// Opens a level and runs its first frame.
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadSceneNow(scene));
        engine->Step();
    }
    GameObject* Find(const std::string& path) const { return engine->FindObjectByPath(path); }
    template <class T>
    T* Get(const std::string& path) const {
        GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    std::unique_ptr<Engine> engine;

  private:
    std::string folder_;
};

/// The small levels of tests/fixtures/level.
class LevelTest : public FixtureLevelTest {
  protected:
    LevelTest() : FixtureLevelTest("level") {}
};

}  // namespace vm::test
