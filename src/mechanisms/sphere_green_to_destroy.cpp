/*
 * Waits for a contact on the breaker layer, then plays the sphere's end as a sequence spread over
 * time. `dying_` rises as the sequence begins and is not lowered again, so the reported state
 * stays "dying" until the object is gone.
 */
#include "mechanisms/sphere_green_to_destroy.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"

VM_REGISTER_COMPONENT(SphereGreenToDestroy, vm::Component)

void SphereGreenToDestroy::Reflect(vm::FieldList<SphereGreenToDestroy>& f) {
    f.Add("exploison", &SphereGreenToDestroy::exploison);
    f.Add("connectionLightning", &SphereGreenToDestroy::connectionLightning);
    f.Add("lightningToOff", &SphereGreenToDestroy::lightningToOff);
}

void SphereGreenToDestroy::OnCollisionEnter(const vm::Collision& collision) {
    if (collision.layer != kBreakerLayer) return;
    StartSequence(DestructionSequence());
}

vm::Sequence SphereGreenToDestroy::DestructionSequence() {
    dying_ += 1;
    if (vm::GameObject* bolt = connectionLightning.Get()) bolt->SetActive(true);
    co_await vm::Seconds(kBurstDelay);
    // The position is read after the wait, so a sphere that moved meanwhile bursts where it is
    // now, not where it was touched.
    if (exploison) vm::Instantiate(exploison, transform().position(), vm::Quat{1, 0, 0, 0});
    if (vm::GameObject* off = lightningToOff.Get()) off->SetActive(false);
    // Destruction comes last because the steps above still use this object's transform and
    // references.
    vm::Destroy(&gameObject());
}

nlohmann::json SphereGreenToDestroy::MechanismState() const {
    return {{"dying", dying()}};
}
