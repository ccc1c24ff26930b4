/*
 * Sets the goblin's own numbers before `RememberInitialHealth`, which would otherwise run on those
 * of the base.
 */
#include "enemies/snow_goblin.h"

VM_REGISTER_COMPONENT(SnowGoblin, Enemy)

void SnowGoblin::Reflect(vm::FieldList<SnowGoblin>& f) {
    // The field is inherited, so its address has a base-class member type; the cast turns it into
    // a member of `SnowGoblin`.
    f.Add("inititialHealth", static_cast<float SnowGoblin::*>(&SnowGoblin::inititialHealth));
}

void SnowGoblin::Awake() {
    Enemy::Awake();
    SetNumbers({150, 10, 1, 7});
    isDebuffCaster = true;
    RememberInitialHealth();
}
