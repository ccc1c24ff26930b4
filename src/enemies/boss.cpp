#include "enemies/boss.h"

VM_REGISTER_COMPONENT(Boss, Shooter)

void Boss::Awake() {
    Shooter::Awake();
    SetNumbers({400, 50, 1, 10});
    spitPower = 20;
}
