#pragma once
// The game's own menu scenes on a data folder that outlives an engine, so a test
// can start the game, quit it and start it again on the same saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/text.h"
#include "platform/scene/scene_manager.h"
#include "progress/saved_progress.h"
#include "support/engine_fixture.h"
#include "support/ui_press.h"

namespace vm::test {

class MenuFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   Concat("vassenmoor-menu-", ::testing::UnitTest::GetInstance()->random_seed(),
                          "-", reinterpret_cast<uintptr_t>(this));
        std::filesystem::remove_all(dataDir_);
        StartGame();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(dataDir_);
    }
    /// A new run of the game on the same data folder.
    void StartGame(const std::string& language = "en") {
        engine.reset();
        EngineOptions options = TestOptions();
        options.dataDir = dataDir_;
        options.language = language;
        engine = std::make_unique<Engine>(options);
    }
    void Open(const std::string& scene) {
        ASSERT_TRUE(engine->scenes().LoadSceneNow(scene)) << scene;
        engine->Step();
    }
    /// Runs frames until `scene` is the active one and has run its first frame;
    /// false after `seconds`.
    bool WaitForScene(const std::string& scene, double seconds = 10) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (engine->scenes().activeSceneName() == scene) {
                engine->Step();
                return true;
            }
            engine->Step();
        }
        return false;
    }
    GameObject* Find(const std::string& path) const { return engine->FindObjectByPath(path); }
    bool Shown(const std::string& path) const { return ElementShown(*engine, path); }
    void Click(const std::string& path) { PressElement(*engine, path); }
    static int Pref(const char* key) { return SavedProgress::GetInt(key); }
    static void SetPref(const char* key, int value) { SavedProgress::SetInt(key, value); }

    std::unique_ptr<Engine> engine;

  private:
    std::filesystem::path dataDir_;
};

}  // namespace vm::test
