#pragma once
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

class AlienorTheMessenger;

/// On Nora's jump state: entering it takes off in the controller's direction;
/// every update (per physics step) tests for the landing that leaves the state.
class JumpBehaviour : public vm::StateMachineBehaviour {
  public:
    vm::Ref<AlienorTheMessenger> alienor;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// The direction a jump takes: the joystick's, or for a mouse player with the joystick
/// idle, the way Nora faces (x right, y up the screen, as the joystick's).
vm::Vec2 JumpDirection(const AlienorTheMessenger& nora, vm::Vec2 joystick);
