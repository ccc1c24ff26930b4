/*
 * Handles a hero touching a potion: the shared trigger code filters the visitor, plays the sounds,
 * spawns the effect and removes the object, while the subclass's ApplyTo decides what the hero
 * gains.
 */
#include "heroes/antidote_poison.h"

#include "audio/sound_manager.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(PotionPickup, vm::Component)
VM_REGISTER_COMPONENT(AntidotePoison, PotionPickup)

void PotionPickup::OnTriggerEnter(vm::Collider& other) {
    Hero* hero = other.gameObject().GetComponent<Hero>();
    if (taken_ || !hero || hero->GetHeroName() == HeroName::AlieonorTheMessenger) return;
    // Set before anything else, because the destroyed object stays until the end of the frame.
    taken_ = true;
    SoundManager* sounds = SoundManager::Instance;
    if (sounds) sounds->PlayOneShot(sounds->pickupSound);
    ApplyTo(*hero);
    if (pickupPrefab) vm::Instantiate(pickupPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    if (sounds) sounds->PlayOneShot(sounds->poisonPickupSound);
    vm::Destroy(&gameObject());
}

void AntidotePoison::ApplyTo(Hero& hero) {
    hero.SetAntidote(true);
}
