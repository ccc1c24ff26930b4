/*
 * Adds up time on each call and, once the delay has passed, takes health from the hero every time.
 */
#include "heroes/poisoned_debuff.h"

#include "heroes/hero.h"
#include "platform/core/time.h"

VM_REGISTER_COMPONENT(PoisonedDebuff, Debuff)

void PoisonedDebuff::Debuffing() {
    triggerTimer += vm::Time::deltaTime();
    if (triggerTimer < triggerTime) return;
    if (Hero* h = heroScript.Get()) h->DecreaseHealth(acidPower);
}
