#pragma once
#include "enemies/ranged/ranged_attack.h"
#include "platform/scene/template_library.h"

/// A caster's missile, let go as the casting state ends: a snow bomb or a
/// poison missile toward where the target stands then.
class CastPoisonBehaviour : public RangedAttack {
  public:
    vm::Prefab missilePrefab;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;

    static void Reflect(vm::FieldList<CastPoisonBehaviour>& f);
};
