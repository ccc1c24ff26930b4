/*
 * Drives a boulder through physics alone: contacts with the ground layer add impulses, and a
 * height check each fixed step removes it, with no state kept between them.
 */
#include "enemies/traps/rolling_stone.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(RollingStone, vm::Component)

void RollingStone::Reflect(vm::FieldList<RollingStone>& f) {
    f.Add("initialImpulse", &RollingStone::initialImpulse);
}

void RollingStone::OnCollisionEnter(const vm::Collision& collision) {
    if (collision.layer != kGroundLayer) return;
    // An impulse acts at once and is divided by the mass: 10 on a body of mass 2 adds 5 units per
    // second.
    if (auto* body = GetComponent<vm::Rigidbody>())
        body->AddForce(-transform().forward() * initialImpulse, vm::ForceMode::Impulse);
}

void RollingStone::FixedUpdate() {
    if (transform().position().y <= kLostHeight) vm::Destroy(&gameObject());
}
