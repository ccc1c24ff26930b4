/*
 * Sets the lich's numbers and ghost flag, and creates the arms, unrotated, at the point the caller
 * gives.
 */
#include "enemies/ghost_lich.h"

VM_REGISTER_COMPONENT(GhostLich, Enemy)

void GhostLich::Reflect(vm::FieldList<GhostLich>& f) {
    f.Add("armsPrefab", &GhostLich::armsPrefab);
}

void GhostLich::Awake() {
    Enemy::Awake();
    SetNumbers({100, 10, 1, 7});
    isGhost = true;
}

void GhostLich::InstantiateArms(vm::Vec3 position) {
    if (armsPrefab) vm::Instantiate(armsPrefab, position, vm::Quat{1, 0, 0, 0});
}
