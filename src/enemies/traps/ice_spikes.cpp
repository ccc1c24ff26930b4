/*
 * Switches a collider on and off from the playback time of a particle system, so the hit area
 * follows the effect itself and needs no timer of its own.
 */
#include "enemies/traps/ice_spikes.h"

#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

VM_REGISTER_COMPONENT(IceSpikes, vm::Component)

void IceSpikes::Reflect(vm::FieldList<IceSpikes>& f) {
    f.Add("iceSystem", &IceSpikes::iceSystem);
    f.Add("activeTime", &IceSpikes::activeTime);
}

void IceSpikes::Awake() {
    iceCollider = vm::Ref<vm::Collider>(GetComponent<vm::Collider>());
    // A 0 counts as unset and becomes 2.5 seconds.
    if (activeTime == 0) activeTime = kDefaultActiveTime;
}

void IceSpikes::Update() {
    const vm::ParticleSystem* system = iceSystem.Get();
    vm::Collider* collider = iceCollider.Get();
    if (!system || !collider) return;
    const bool solid = system->time() <= activeTime;
    if (collider->enabled() != solid) collider->SetEnabled(solid);
}
