/*
 * Forwards the static calls of game code to the physics system of the current engine. It holds no
 * state of its own, so each call looks the system up again, and PhysicsSystem::Current() asserts
 * that it exists.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_system.h"

namespace vm {

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    return PhysicsSystem::Current().Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    // The null hit asks for a yes or no answer without the details.
    return PhysicsSystem::Current().Raycast(origin, direction, maxDistance, mask, triggers,
                                            nullptr);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    return PhysicsSystem::Current().RaycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    return PhysicsSystem::Current().OverlapSphere(center, radius, mask, triggers);
}

Vec3 Physics::gravity() {
    return PhysicsSystem::Current().settings().gravity;
}
void Physics::SetGravity(Vec3 g) {
    PhysicsSystem::Current().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsSystem& system = PhysicsSystem::Current();
    // The matrix must change before OnLayerMatrixChanged(), which has the world filter again by
    // it. Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    system.settings().SetCollides(a, b, !ignore);
    system.OnLayerMatrixChanged();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // A layer outside 0..31 counts as ignored, since Collides() is false for it.
    return !PhysicsSystem::Current().settings().Collides(a, b);
}

}  // namespace vm
