#pragma once
// The small levels of tests/fixtures/panels: the shared level parts (managers,
// camera, HUD, panels) with the three heroes on a floor, plus checkpoint markers
// (Level5) or the three placed gears (Level6).

#include <memory>
#include <string>

#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_system.h"
#include "support/level_fixture.h"

namespace vm::test {

class PanelLevelTest : public FixtureLevelTest {
  protected:
    PanelLevelTest() : FixtureLevelTest("panels") {}
    /// The first hero of that name.
    Hero* HeroNamed(HeroName name) const {
        for (Hero* hero : FindObjectsOfType<Hero>()) {
            if (hero->GetHeroName() == name) return hero;
        }
        return nullptr;
    }
    /// Presses a UI element as a finger would (fails when something covers it).
    void Click(const std::string& path) {
        GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        std::string error;
        ASSERT_TRUE(engine->GetSystem<UiSystem>()->Act(*o, "click", &error))
            << path << ": " << error;
    }
    bool Shown(const std::string& path) const {
        const GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    GameState State() const { return GameManager::Instance->state; }
    /// Puts a hero somewhere and lets the physics notice it.
    void Teleport(Hero& hero, Vec3 position) {
        hero.transform().SetPosition(position);
        engine->StepFrames(3);
    }

    static constexpr const char* kPanel = "PanelsCanvas/Panels/OptionPanel";
};

}  // namespace vm::test
