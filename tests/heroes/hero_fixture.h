#pragma once
// Heroes built in code, and the small hero levels of tests/fixtures/heroes (the
// level HUD with one or three heroes on a floor).

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "heroes/active_hero.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {

class HeroLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "heroes");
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
    template <class T>
    T* FindHero() const {
        return FindObjectOfType<T>();
    }
    std::unique_ptr<Engine> engine;
};

/// A bare hero with no body, no animator and no HUD, started (maxima fixed).
template <class T>
T* MakeHero(Engine& engine, float health, float fatigue) {
    GameObject* o = engine.CreateGameObject("Hero");
    T* hero = o->AddComponent<T>();
    hero->health = health;
    hero->fatigue = fatigue;
    engine.Step();
    return hero;
}

}  // namespace vm::test
