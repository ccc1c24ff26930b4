#include "enemies/enemy.h"

VM_REGISTER_COMPONENT(Enemy, vm::Component)

void Enemy::Reflect(vm::FieldList<Enemy>& f) {
    f.Add("health", &Enemy::health);
    f.Add("isGhost", &Enemy::isGhost);
    f.Add("hitLocationHead", &Enemy::hitLocationHead);
    f.Add("hitLocationChest", &Enemy::hitLocationChest);
    f.Add("hitLocationBelly", &Enemy::hitLocationBelly);
}

void Enemy::Awake() {
    hitLocationsList.clear();
    for (const auto& marker : {hitLocationChest, hitLocationBelly, hitLocationHead}) {
        if (marker) hitLocationsList.push_back(marker);
    }
}

void Enemy::DecreaseHealth(float damage) {
    health -= damage;
    OnDamageRecieve.Invoke();
}
