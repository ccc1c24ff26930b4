/*
 * Gives a missile its launch effect and a timed removal, and lets derived classes end it sooner.
 */
#include "enemies/projectiles/enemy_missile.h"

#include "platform/core/engine.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(EnemyMissile, vm::Component)

void EnemyMissile::Reflect(vm::FieldList<EnemyMissile>& f) {
    f.Add("maxLifetime", &EnemyMissile::maxLifetime);
    f.Add("launchPrefab", &EnemyMissile::launchPrefab);
}

void EnemyMissile::Start() {
    if (launchPrefab) vm::Instantiate(launchPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    if (maxLifetime > 0) vm::Destroy(&gameObject(), maxLifetime);
}

void EnemyMissile::End() {
    if (ended_) return;
    // Removal is deferred, so contacts can still arrive this frame; derived classes test this flag
    // through HasEnded.
    ended_ = true;
    vm::Destroy(&gameObject());
}
