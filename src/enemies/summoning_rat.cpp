#include "enemies/summoning_rat.h"

VM_REGISTER_COMPONENT(SummoningRat, Enemy)

void SummoningRat::Awake() {
    Enemy::Awake();
    SetNumbers({50, 7, 1, 7});
}
