/*
 * Stores the hero at the front before telling the listeners, so one that calls GetActiveHeroName
 * from its handler already gets the new hero.
 */
#include "ui/active_hero_trigger.h"

VM_REGISTER_COMPONENT(ActiveHeroTrigger, vm::Component)

void ActiveHeroTrigger::SetActiveHero(HeroName hero) {
    activeHero = hero;
    heroChanged.Invoke(hero);
}
