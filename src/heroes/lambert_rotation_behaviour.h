#pragma once
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/ref.h"

class LambertTheWizard;

/// On Lamlin's rotation state: turns him toward the chosen target every physics
/// step and, once he faces it, lets the shot state follow.
class LambertRotationBehaviour : public vm::StateMachineBehaviour {
  public:
    vm::Ref<LambertTheWizard> lambert;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};
