#include "enemies/thrower.h"

VM_REGISTER_COMPONENT(Thrower, Enemy)

void Thrower::Reflect(vm::FieldList<Thrower>& f) {
    f.Add("maxGrenadeHeight", &Thrower::maxGrenadeHeight);
}

void Thrower::Awake() {
    Enemy::Awake();
    SetNumbers({40, 5, 1, 10});
    maxGrenadeHeight = 0.5f;
}
