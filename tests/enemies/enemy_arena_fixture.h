#pragma once
// A small walled arena (tests/fixtures/enemies, Level90) with the three heroes parked in
// a far corner and the level's managers, for enemies spawned from their real
// templates and run through the real loop.

#include <string>

#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "heroes/active_hero.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/template_library.h"
#include "support/level_fixture.h"
#include "ui/first_action_button.h"

namespace vm::test {

class EnemyArenaTest : public FixtureLevelTest {
  protected:
    EnemyArenaTest() : FixtureLevelTest("enemies") {}
    void SetUp() override {
        FixtureLevelTest::SetUp();
        EnterArena();
    }
    /// Opens the arena on the engine made and finds its heroes.
    void EnterArena() {
        Open("Level90");
        nora = FindObjectOfType<AlienorTheMessenger>();
        piere = FindObjectOfType<PiereTheBlacksmith>();
        lamlin = FindObjectOfType<LambertTheWizard>();
        ASSERT_TRUE(nora && piere && lamlin);
        engine->StepSeconds(0.2);
    }

    /// A kind from Prefabs/Enemies at a point, facing `yaw` degrees from +z; its
    /// first frame has run.
    Enemy* Spawn(const std::string& kind, Vec3 position, float yaw = 0) {
        GameObject* object =
            Instantiate("Prefabs/Enemies/" + kind, position, EulerToQuat({0, yaw, 0}));
        EXPECT_NE(object, nullptr) << kind;
        engine->Step();
        return object ? object->GetComponent<Enemy>() : nullptr;
    }
    /// Puts a hero at a point at once (its body keeps no speed).
    void Place(Hero* hero, Vec3 position) {
        hero->transform().SetPosition(position);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vec3{0});
    }
    /// Every hero back in the far corner.
    void ParkHeroes() {
        Place(nora, {-36, 0.05f, -36});
        Place(piere, {-36, 0.05f, -33});
        Place(lamlin, {-33, 0.05f, -36});
    }
    void Activate(Hero* hero) { ActiveHero::Instance->SetActiveHero(hero); }
    /// Holds the active hero's first action through one swing and lets go.
    void SwingOnce() {
        auto* first = FindObjectOfType<FirstActionButton>();
        ASSERT_NE(first, nullptr);
        first->firstActionBtnDown.Invoke();
        engine->StepSeconds(0.55);
        first->firstActionBtnUp.Invoke();
        engine->StepFrames(2);
    }
    static Animator* AnimatorOf(Enemy* enemy) { return enemy->GetComponent<Animator>(); }
    static CommonAI* AIOf(Enemy* enemy) { return enemy->GetComponent<CommonAI>(); }
    static std::string StateOf(Enemy* enemy) {
        return std::string(AnimatorOf(enemy)->currentStateName());
    }
    /// Steps until the enemy's controller is in `state` or `seconds` have passed.
    bool StepUntilState(Enemy* enemy, const std::string& state, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (StateOf(enemy) == state) return true;
            engine->Step();
        }
        return StateOf(enemy) == state;
    }
    /// An enemy that stands where it is: it still senses and strikes, but walks at speed 0.
    static Enemy* Rooted(Enemy* enemy) {
        enemy->walkSpeed = enemy->runSpeed = 0;
        return enemy;
    }
    static float Flat(Vec3 a, Vec3 b) { return glm::distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}); }

    AlienorTheMessenger* nora = nullptr;
    PiereTheBlacksmith* piere = nullptr;
    LambertTheWizard* lamlin = nullptr;
};

}  // namespace vm::test
