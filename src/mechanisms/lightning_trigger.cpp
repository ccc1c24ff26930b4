/*
 * Passes a collider that enters the volume to StrikeWithLightning, which finds its owner among the
 * parents, but only while the component is enabled.
 */
#include "mechanisms/lightning_trigger.h"

#include "enemies/enemy.h"
#include "heroes/hero.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(LightningTrigger, vm::Component)

bool StrikeWithLightning(vm::Collider& other) {
    // The hero is looked for first, so one collider never strikes both.
    if (Hero* hero = other.GetComponentInParent<Hero>()) {
        hero->DecreaseHealth(LightningTrigger::kHeroDamage);
        return true;
    }
    if (Enemy* enemy = other.GetComponentInParent<Enemy>()) {
        enemy->Death();
        return true;
    }
    return false;
}

void LightningTrigger::OnTriggerEnter(vm::Collider& other) {
    if (!enabled()) return;
    StrikeWithLightning(other);
}
