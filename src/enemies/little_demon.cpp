/*
 * Sets the demon's numbers, remembers its starting place and creates the puff of a jump.
 */
#include "enemies/little_demon.h"

#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(LittleDemon, Enemy)

void LittleDemon::Reflect(vm::FieldList<LittleDemon>& f) {
    f.Add("teleportPrefab", &LittleDemon::teleportPrefab);
    f.Add("initialTeleportationPosition", &LittleDemon::initialTeleportationPosition);
}

void LittleDemon::Awake() {
    Enemy::Awake();
    SetNumbers({35, 7, 2, 7});
    // Taken once, on creation, so later movement does not shift the home point.
    initialTeleportationPosition = transform().position();
}

void LittleDemon::InstantiateTeleport() {
    if (teleportPrefab) vm::Instantiate(teleportPrefab, &transform());
}
