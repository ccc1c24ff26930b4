#pragma once
#include "enemies/ranged/ranged_attack.h"
#include "platform/scene/template_library.h"

/// A snow mage's answer to a fireball: a snow bomb at the wizard at once, then
/// one second of reloading.
class BlueShotBehaviour : public RangedAttack {
  public:
    vm::Prefab bombPrefab;
    float timer = 0;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kReloadTime = 1;

    static void Reflect(vm::FieldList<BlueShotBehaviour>& f);
};
