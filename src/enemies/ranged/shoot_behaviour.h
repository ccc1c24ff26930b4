#pragma once
#include "enemies/ranged/ranged_attack.h"
#include "platform/core/ref.h"

class Shooter;

/// A shooter's shot: it stops, turns to its target and fires once per visit,
/// 0.2 s after entering; a visit that ends sooner fires nothing.
class ShootBehaviour : public RangedAttack {
  public:
    vm::Ref<Shooter> shooter;
    float timer = 0;
    bool isThrowned = false;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

  protected:
    /// Stops the agent and readies one shot for this visit.
    void Begin(vm::Animator& animator);
    /// Seconds in the state before the shot leaves.
    virtual float WindUp() const { return kWindUp; }
};
