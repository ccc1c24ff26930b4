#pragma once
// The three heroes on a floor with the level HUD, the sound effects player and the
// debuff controller (tests/fixtures/actions), and the practice targets the
// actions strike: an enemy, skeleton arms and a wall.

#include <memory>
#include <string>

#include "heroes/active_hero.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/debuff_controller.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "support/engine_fixture.h"
#include "ui/first_action_button.h"
#include "ui/second_action_button.h"

namespace vm::test {

class ActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "actions");
        engine = std::make_unique<Engine>(options);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level4"));
        engine->Step();
        nora = FindObjectOfType<AlienorTheMessenger>();
        piere = FindObjectOfType<PiereTheBlacksmith>();
        lamlin = FindObjectOfType<LambertTheWizard>();
        first = FindObjectOfType<FirstActionButton>();
        second = FindObjectOfType<SecondActionButton>();
        ASSERT_TRUE(nora && piere && lamlin && first && second && DebuffController::Instance);
        // Let everyone settle on the floor.
        engine->StepSeconds(0.3);
    }
    void TearDown() override { engine.reset(); }

    void Activate(Hero* hero) { ActiveHero::Instance->SetActiveHero(hero); }
    void PressFirst() { first->firstActionBtnDown.Invoke(); }
    void ReleaseFirst() { first->firstActionBtnUp.Invoke(); }
    void PressSecond() { second->secondActionBtnDown.Invoke(); }
    void ReleaseSecond() { second->secondActionBtnUp.Invoke(); }

    /// A fixture template (Prefabs/TestEnemy, TestArms, TestWall) at a world point.
    GameObject* Spawn(const std::string& name, Vec3 position, Vec3 euler = Vec3{0}) {
        return Instantiate("Prefabs/" + name, position, EulerToQuat(euler));
    }
    /// A point `distance` metres from `from` at `degrees` from +z, turning toward +x.
    static Vec3 AtAngle(Vec3 from, float degrees, float distance) {
        const float r = glm::radians(degrees);
        return from + Vec3{std::sin(r), 0, std::cos(r)} * distance;
    }

    std::unique_ptr<Engine> engine;
    AlienorTheMessenger* nora = nullptr;
    PiereTheBlacksmith* piere = nullptr;
    LambertTheWizard* lamlin = nullptr;
    FirstActionButton* first = nullptr;
    SecondActionButton* second = nullptr;
};

}  // namespace vm::test
