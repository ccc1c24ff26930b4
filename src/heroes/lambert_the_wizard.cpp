#include "heroes/lambert_the_wizard.h"

VM_REGISTER_COMPONENT(LambertTheWizard, Hero)

void LambertTheWizard::Awake() {
    Hero::Awake();
    initialSpeed = kInitialSpeed;
    invisibilityTime = kInvisibilityTime;
    power = kPower;
}
