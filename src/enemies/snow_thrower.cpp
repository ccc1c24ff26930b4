/*
 * Sets its numbers again after `Shooter::Awake`, with the same values as the base, and calls
 * `RememberInitialHealth` once they are in place.
 */
#include "enemies/snow_thrower.h"

VM_REGISTER_COMPONENT(SnowThrower, Shooter)

void SnowThrower::Reflect(vm::FieldList<SnowThrower>& f) {
    f.Add("inititialHealth", static_cast<float SnowThrower::*>(&SnowThrower::inititialHealth));
}

void SnowThrower::Awake() {
    Shooter::Awake();
    SetNumbers({30, 4, 1, 10});
    spitPower = 4.5f;
    RememberInitialHealth();
}
