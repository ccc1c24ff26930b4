/*
 * Saves a checkpoint through CheckpointManager when a hero enters the trigger, then destroys its
 * own object.
 */
#include "core/checkpoint.h"

#include "core/checkpoint_manager.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(Checkpoint, vm::Component)

void Checkpoint::OnTriggerEnter(vm::Collider& other) {
    // The parent search lets a collider on a hero's child object count too.
    if (taken_ || !other.gameObject().GetComponentInParent<Hero>()) return;
    taken_ = true;
    if (CheckpointManager::Instance) CheckpointManager::Instance->SaveCheckpointInformation();
    vm::Destroy(&gameObject());
}
