#include "enemies/shooter.h"

VM_REGISTER_COMPONENT(Shooter, Enemy)
VM_REGISTER_COMPONENT(MightySpider, Shooter)
VM_REGISTER_COMPONENT(WraithMage, Shooter)

void Shooter::Reflect(vm::FieldList<Shooter>& f) {
    f.Add("spitPower", &Shooter::spitPower);
}

void Shooter::Awake() {
    Enemy::Awake();
    SetNumbers({30, 4, 1, 10});
    spitPower = 4.5f;
}

void MightySpider::Awake() {
    Shooter::Awake();
    SetNumbers({70, 13.5f, 2, 5});
    spitPower = 13.5f;
}

void WraithMage::Awake() {
    Shooter::Awake();
    SetNumbers({60, 20, 7, 10});
    spitPower = 15;
}
