#pragma once
#include "enemies/ranged/ranged_attack.h"
#include "platform/core/ref.h"

class CommonAI;

/// The ghost lich's answer to a fireball: bony arms rise 3 units in front of
/// the hero it targets.
class CastHandsBehaviour : public RangedAttack {
  public:
    vm::Ref<CommonAI> commonAI;
    vm::Ref<vm::GameObject> heroObject;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kArmsAhead = 3;
};
