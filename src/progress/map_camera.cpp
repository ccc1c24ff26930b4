/*
 * Moves the camera along x only: it snaps to the pawn at the start, then closes part of the gap at
 * each fixed step.
 */
#include "progress/map_camera.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(MapCamera, vm::Component)

float MapCamera::Clamp(float x) {
    return std::clamp(x, kLeftEnd, kRightEnd);
}

void MapCamera::Awake() {
    SnapToPawn();
}

void MapCamera::Start() {
    // The pawn takes its stored platform on its own first frame; the map opens on it.
    SnapToPawn();
}

void MapCamera::SnapToPawn() {
    const vm::Transform* pawn = pawnTransform.Get();
    if (!pawn) return;
    vm::Vec3 p = transform().position();
    p.x = Clamp(pawn->position().x);
    transform().SetPosition(p);
}

void MapCamera::FixedUpdate() {
    const vm::Transform* pawn = pawnTransform.Get();
    if (!pawn) return;
    const vm::Vec3 here = transform().position();
    newPosition = {pawn->position().x, here.y, here.z};
    // At speed 2 a step of 0.02 seconds covers 0.04 of the remaining distance. The cap at 1 keeps
    // a long step from overshooting the pawn.
    const float share = std::min(1.0f, speed * vm::Time::deltaTime());
    vm::Vec3 p = here + (newPosition - here) * share;
    p.x = Clamp(p.x);
    transform().SetPosition(p);
}
