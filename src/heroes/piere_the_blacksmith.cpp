#include "heroes/piere_the_blacksmith.h"

VM_REGISTER_COMPONENT(PiereTheBlacksmith, Hero)

void PiereTheBlacksmith::Awake() {
    Hero::Awake();
    power = kPower;
    initialSpeed = kInitialSpeed;
}
