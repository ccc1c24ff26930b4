/*
 * Gives the sphere a timed burst in place of the usual enemy death, with the dissolve running
 * beside it.
 */
#include "enemies/energy_sphere.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(EnergySphere, Enemy)
VM_REGISTER_COMPONENT(SphereBlue, EnergySphere)
VM_REGISTER_COMPONENT(SphereRed, EnergySphere)

void EnergySphere::Reflect(vm::FieldList<EnergySphere>& f) {
    f.Add("connectionLightning", &EnergySphere::connectionLightning);
    f.Add("lightningToOff", &EnergySphere::lightningToOff);
}

void EnergySphere::Awake() {
    Enemy::Awake();
    // Power and run speed are 0, so only health and walk speed carry a value.
    SetNumbers({50, 0, 2, 0});
}

void EnergySphere::Death() {
    // A further call during the one second wait must not start a second burst.
    if (!MarkDead()) return;
    StartSequence(DestructionSequence());
    // Lasts as long as the wait, so the model has faded when the burst comes.
    FadeOut(0, kBurstDelay);
}

vm::Sequence EnergySphere::DestructionSequence() {
    if (vm::GameObject* bolt = connectionLightning.Get()) bolt->SetActive(true);
    co_await vm::Seconds(kBurstDelay);
    if (deathPrefab) vm::Instantiate(deathPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    if (vm::GameObject* off = lightningToOff.Get()) off->SetActive(false);
    vm::Destroy(&gameObject());
}
