/*
 * Answers a collision with a hero by spawning the burst and dealing LightningTrigger's damage;
 * contact with anything that has no Hero on it or above it does nothing.
 */
#include "mechanisms/lightning_exploison.h"

#include "heroes/hero.h"
#include "mechanisms/lightning_trigger.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"

VM_REGISTER_COMPONENT(LightningExploison, vm::Component)

void LightningExploison::OnCollisionEnter(const vm::Collision& collision) {
    Hero* hero =
        collision.gameObject ? collision.gameObject->GetComponentInParent<Hero>() : nullptr;
    if (!hero) return;
    // A collision may carry no contact points, so the hero's own position stands in for
    // GetContact(0).
    const vm::Vec3 at =
        collision.contactCount() > 0 ? collision.GetContact(0).point : hero->transform().position();
    if (exploison) vm::Instantiate(exploison, at, vm::Quat{1, 0, 0, 0});
    hero->DecreaseHealth(LightningTrigger::kHeroDamage);
}
