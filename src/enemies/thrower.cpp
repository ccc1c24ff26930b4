/*
 * Launches a grenade at a world point as a timed lob. The throw time comes from gravity and
 * maxGrenadeHeight, and the horizontal speed is whatever covers the distance in that time, so the
 * height set in Awake also decides how fast grenades fly.
 */
#include "enemies/thrower.h"

#include <cmath>

#include "enemies/projectiles/projectile_contact.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(Thrower, Enemy)

void Thrower::Reflect(vm::FieldList<Thrower>& f) {
    f.Add("bombPrefab", &Thrower::bombPrefab);
    f.Add("bombLocation", &Thrower::bombLocation);
    f.Add("maxGrenadeHeight", &Thrower::maxGrenadeHeight);
}

void Thrower::ThrowGrenade(vm::Vec3 grenadeLandingPoint) {
    const float g = glm::length(vm::Physics::gravity());
    const vm::GameObject* hand = bombLocation.Get();
    const vm::Vec3 start = hand ? hand->transform().position() : transform().position();
    vm::GameObject* grenade = ProjectileContact::SpawnMissile(bombPrefab, start);
    vm::Rigidbody* body = grenade ? grenade->GetComponent<vm::Rigidbody>() : nullptr;
    grenadeRigid = vm::Ref<vm::Rigidbody>(body);
    if (!body || g <= 0) return;
    const float v0 = std::sqrt(2 * g * std::max(0.0f, maxGrenadeHeight));
    // Time up to the full height and back. With gravity 9.81 and height 0.5, v0 is about 3.13 and
    // t about 0.64 s, so a point 6.4 units away needs 10 units per second.
    const float t = 2 * v0 / g;
    if (t <= 0) return;
    const vm::Vec3 way = grenadeLandingPoint - start;
    body->SetVelocity({way.x / t, kRiseShare * v0, way.z / t});
}

void Thrower::Awake() {
    Enemy::Awake();
    SetNumbers({40, 5, 1, 10});
    maxGrenadeHeight = 0.5f;
}
