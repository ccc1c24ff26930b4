/*
 * Gives each plain kind of enemy its starting numbers and flags. Every Awake runs the shared Enemy
 * setup first and then writes its own values, so these four numbers replace whatever the component
 * held before. The values passed to SetNumbers stand in the order health, power, walk speed, run
 * speed.
 */
#include "enemies/enemy_roster.h"

VM_REGISTER_COMPONENT(AcidSnake, Enemy)
VM_REGISTER_COMPONENT(CastelGuardian, Enemy)
VM_REGISTER_COMPONENT(FastStoneGolem, Enemy)
VM_REGISTER_COMPONENT(Ghost, Enemy)
VM_REGISTER_COMPONENT(GreenOrc, Enemy)
VM_REGISTER_COMPONENT(GreenWolf, Enemy)
VM_REGISTER_COMPONENT(LanceRat, Enemy)
VM_REGISTER_COMPONENT(RatCommander, Enemy)
VM_REGISTER_COMPONENT(SimpleSpider, Enemy)
VM_REGISTER_COMPONENT(SimpleStump, Enemy)
VM_REGISTER_COMPONENT(SnowBear, Enemy)
VM_REGISTER_COMPONENT(SnowMage, Enemy)
VM_REGISTER_COMPONENT(Snowman, Enemy)
VM_REGISTER_COMPONENT(WraithSword, Enemy)

void AcidSnake::Awake() {
    Enemy::Awake();
    SetNumbers({100, 5, 1, 7});
    isDebuffCaster = true;
}

void CastelGuardian::Awake() {
    Enemy::Awake();
    SetNumbers({300, 50, 5, 7});
}

void FastStoneGolem::Awake() {
    Enemy::Awake();
    // A third of the CastelGuardian's health with the same power, and the fastest run in this
    // group.
    SetNumbers({100, 50, 5, 9.5f});
}

void Ghost::Awake() {
    Enemy::Awake();
    SetNumbers({100, 10, 1, 7});
    isGhost = true;
}

void GreenOrc::Awake() {
    Enemy::Awake();
    SetNumbers({60, 7, 2, 5.5f});
}

void GreenWolf::Awake() {
    Enemy::Awake();
    SetNumbers({50, 10, 5, 9});
}

void LanceRat::Awake() {
    Enemy::Awake();
    SetNumbers({50, 7, 1, 7});
}

void RatCommander::Awake() {
    Enemy::Awake();
    SetNumbers({200, 15, 3, 7});
}

void SimpleSpider::Awake() {
    Enemy::Awake();
    SetNumbers({20, 2, 1, 7});
}

void SimpleStump::Awake() {
    Enemy::Awake();
    SetNumbers({40, 5, 3, 7.5f});
}

void SnowBear::Awake() {
    Enemy::Awake();
    SetNumbers({200, 50, 4, 6.5f});
}

void SnowMage::Awake() {
    Enemy::Awake();
    SetNumbers({100, 10, 1, 7});
    // The only kind here with two flags, set separately because SetNumbers carries no flags.
    isDebuffCaster = true;
    isInvisibilityIgnored = true;
}

void Snowman::Awake() {
    Enemy::Awake();
    // The slowest walk of the group, yet its run is over nine times faster.
    SetNumbers({50, 10, 0.75f, 7});
}

void WraithSword::Awake() {
    Enemy::Awake();
    // Walk and run speed are equal, so switching between them changes nothing.
    SetNumbers({60, 25, 5, 5});
}
