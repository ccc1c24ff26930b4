/*
 * Relays the level's checkpoint event to the DrawningLilly on the same object and holds no
 * floating logic itself. Awake fetches that component and Start subscribes, so the handler has a
 * target when the event comes.
 */
#include "mechanisms/ice_floe.h"

#include "core/checkpoint_manager.h"
#include "mechanisms/drawning_lilly.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

VM_REGISTER_COMPONENT(IceFloe, vm::Component)

void IceFloe::Reflect(vm::FieldList<IceFloe>& f) {
    f.Add("drawnigScript", &IceFloe::drawnigScript);
}

void IceFloe::Awake() {
    // Replaces whatever reference the data gave, even when this object has no such component.
    drawnigScript = GetComponent<DrawningLilly>();
    if (!drawnigScript) {
        vm::Log::Content(transform().Path(), "IceFloe/drawnigScript",
                         "expected a DrawningLilly beside the floe, got none; the floe neither "
                         "sinks nor comes back");
    }
}

void IceFloe::Start() {
    // In a level without a checkpoint manager the floe is simply not subscribed.
    if (CheckpointManager* checkpoints = CheckpointManager::Instance)
        checkpoints->checkpointed.AddListener(this, &IceFloe::Checkpointed);
}

void IceFloe::Checkpointed() {
    if (DrawningLilly* floe = drawnigScript.Get()) floe->Chekpointed();
}
