/*
 * Times the dying state and, once the threshold is reached, asks the GameManager for a single
 * state change.
 */
#include "heroes/dying_behaviour.h"

#include "core/checkpoint_manager.h"
#include "core/game_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"

VM_REGISTER_BEHAVIOUR(DyingBehaviour, vm::StateMachineBehaviour)

void DyingBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    isStateChanged = false;
    timer = 0;
    // Clears the mark of an earlier restore, which would otherwise still be set during this new
    // death.
    animator.SetBool("isCheckpointed", false);
}

void DyingBehaviour::OnStateUpdate(vm::Animator&, const vm::StateInfo&) {
    timer += vm::Time::deltaTime();
    if (timer < threshholdTime || isStateChanged) return;
    // A checkpoint taken in this level turns the loss into a wait for the restore.
    const bool restorable =
        CheckpointManager::Instance && CheckpointManager::Instance->IsChecpointReached();
    if (GameManager::Instance)
        GameManager::Instance->ChangeState(restorable ? GameState::WaitForCheckpointLoad
                                                      : GameState::Lose);
    // Set even when there is no GameManager, so the change is tried once per entry into the state.
    isStateChanged = true;
}
