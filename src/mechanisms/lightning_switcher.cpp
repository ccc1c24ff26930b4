/*
 * Shows or hides the linked bolt object and reads its state back from it; an empty link counts as
 * off.
 */
#include "mechanisms/lightning_switcher.h"

#include "platform/core/game_object.h"

VM_REGISTER_COMPONENT(LightningSwitcher, vm::Component)

void LightningSwitcher::LightningOn(bool isTurningOn) {
    if (vm::GameObject* bolt = lightning.Get()) bolt->SetActive(isTurningOn);
}

bool LightningSwitcher::IsOn() const {
    const vm::GameObject* bolt = lightning.Get();
    return bolt && bolt->activeSelf();
}
