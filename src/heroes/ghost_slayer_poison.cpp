/*
 * Drinking it turns on the hero's ghost-slayer flag and mark.
 */
#include "heroes/ghost_slayer_poison.h"

#include "heroes/hero.h"

VM_REGISTER_COMPONENT(GhostSlayerPoison, PotionPickup)

void GhostSlayerPoison::ApplyTo(Hero& hero) {
    hero.SetGhostSlayer(true);
}
