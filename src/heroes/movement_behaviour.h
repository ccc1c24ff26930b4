#pragma once
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/ref.h"

class CommonHeroAI;
class Hero;

/// On the heroes' movement state: one movement step per update (per physics
/// step) in the direction the controller last read from the joystick.
class MovementBehaviour : public vm::StateMachineBehaviour {
  public:
    vm::Ref<CommonHeroAI> heroAI;
    vm::Ref<Hero> hero;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};
