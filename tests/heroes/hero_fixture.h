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
#include "support/level_fixture.h"

namespace vm::test {

class HeroLevelTest : public FixtureLevelTest {
  protected:
    HeroLevelTest() : FixtureLevelTest("heroes") {}
    template <class T>
    T* FindHero() const {
        return FindObjectOfType<T>();
    }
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
