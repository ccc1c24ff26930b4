#pragma once
#include "enemies/traps/trap_hero_contacts.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

namespace vm {
class Animator;
class GameObject;
}  // namespace vm
class Hero;

/// Bony arms rising from the ground that hold heroes: a hero in their grip
/// takes `power` at once and again every 1.5 s it stays. The arms also carry an
/// Enemy, so heroes' strikes find them; the hammer and the fireball end them.
class SkeletonArms : public vm::Component {
  public:
    /// The burst of earth where the arms rise and where they sink back.
    vm::Prefab spawnPrefab;
    float power = 10;
    vm::Ref<vm::Animator> animator;
    /// Seconds of grip since the last grab.
    float timer = 0;

    /// Broken by Piere's hammer: the arms poison the hero who broke them.
    void DestroyArms(vm::GameObject* hero);
    /// Burnt by a fireball: no poison.
    void DestroyArms();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnTriggerStay(vm::Collider& other) override;
    void OnTriggerExit(vm::Collider& other) override;

    static constexpr float kGrabInterval = 1.5f;

    static void Reflect(vm::FieldList<SkeletonArms>& f) {
        f.Add("spawnPrefab", &SkeletonArms::spawnPrefab);
        f.Add("power", &SkeletonArms::power);
    }

  private:
    void Grab(Hero& hero);
    /// A hero counts once however many of its colliders the grip holds.
    TrapHeroContacts held_;
    /// The grip's time has been counted in this physics step.
    bool stepCounted_ = false;
    static Hero* HeroOf(const vm::Collider& other);
};
