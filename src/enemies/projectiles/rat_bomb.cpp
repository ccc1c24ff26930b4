/*
 * Bursts a grenade on collision or when its timer runs out, whichever comes first.
 */
#include "enemies/projectiles/rat_bomb.h"

#include "enemies/projectiles/projectile_contact.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(RatBomb, vm::Component)

void RatBomb::Reflect(vm::FieldList<RatBomb>& f) {
    f.Add("exploisonPrefab", &RatBomb::exploisonPrefab);
    f.Add("maxLifetime", &RatBomb::maxLifetime);
}

void RatBomb::Start() {
    // A lifetime of 0 or less starts no timer, leaving collision as the sole trigger.
    if (maxLifetime > 0) StartSequence(BurstLater());
}

void RatBomb::OnCollisionEnter(const vm::Collision&) {
    Burst();
}

vm::Sequence RatBomb::BurstLater() {
    co_await vm::Seconds(maxLifetime);
    Burst();
}

void RatBomb::Burst() {
    // Collision and timer both lead here, and several collisions may come before removal; the flag
    // allows one explosion.
    if (burst_) return;
    burst_ = true;
    ProjectileContact::Spawn(exploisonPrefab, transform().position());
    vm::Destroy(&gameObject());
}
