#pragma once
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/ref.h"

class LambertTheWizard;

/// On Lamlin's shot state: entering it sends the fireball at the chosen target.
class ShootFireball : public vm::StateMachineBehaviour {
  public:
    vm::Ref<LambertTheWizard> lambert;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
};
