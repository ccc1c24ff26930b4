#include "heroes/dying_behaviour.h"

#include "core/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

VM_REGISTER_BEHAVIOUR(DyingBehaviour, vm::StateMachineBehaviour)

void DyingBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    isStateChanged = false;
    timer = 0;
    animator.SetBool("isCheckpointed", false);
}

void DyingBehaviour::OnStateUpdate(vm::Animator&, const vm::StateInfo&) {
    timer += vm::Time::deltaTime();
    if (timer < threshholdTime || isStateChanged) return;
    // With checkpoints in the level, a recorded one turns this into a wait for the
    // restore; until then every death loses the level.
    if (GameManager::Instance) GameManager::Instance->ChangeState(GameState::Lose);
    isStateChanged = true;
}
