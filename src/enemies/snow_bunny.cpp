/*
 * Adds a spawn effect on start and a death event to the base enemy. The event is raised before the
 * base death runs, so listeners hear it while `IsDead` is still false.
 */
#include "enemies/snow_bunny.h"

#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SnowBunny, Enemy)

void SnowBunny::Reflect(vm::FieldList<SnowBunny>& f) {
    f.Add("spawnPrefab", &SnowBunny::spawnPrefab);
}

void SnowBunny::Awake() {
    Enemy::Awake();
    SetNumbers({45, 3, 1, 7});
}

void SnowBunny::Start() {
    Enemy::Start();
    if (spawnPrefab) vm::Instantiate(spawnPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
}

void SnowBunny::Death() {
    // A bunny already dying is not counted twice.
    if (IsDead()) return;
    bunnyDeath.Invoke();
    Enemy::Death();
}
