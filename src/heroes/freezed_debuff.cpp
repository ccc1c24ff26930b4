/*
 * Sets the hero's frozen flag, with a sound, and clears it when the debuff ends.
 */
#include "heroes/freezed_debuff.h"

#include "audio/sound_manager.h"
#include "heroes/hero.h"

VM_REGISTER_COMPONENT(FreezedDebuff, Debuff)

void FreezedDebuff::Debuffing() {
    Hero* h = heroScript.Get();
    if (!h || h->GetFreezedStatus()) return;
    h->SetFreezed(true);
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->freezeSound);
}

void FreezedDebuff::DestroyDebuff() {
    // A repeated call must not clear another freeze's flag.
    if (ended_) return;
    if (Hero* h = heroScript.Get()) h->SetFreezed(false);
    Debuff::DestroyDebuff();
}
