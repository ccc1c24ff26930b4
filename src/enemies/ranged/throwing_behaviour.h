#pragma once
#include "enemies/ranged/ranged_attack.h"
#include "platform/core/ref.h"

class Thrower;

/// A grenade thrower's throw: it stops, turns to its target and throws once per
/// visit, 0.2 s after entering.
class ThrowingBehaviour : public RangedAttack {
  public:
    vm::Ref<Thrower> thrower;
    float timer = 0;
    bool isThrowned = false;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};
