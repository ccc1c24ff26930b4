#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/registry.h"

/// The front of the upgrade screen's turning plate: the hero standing there is the
/// one every display and purchase of the screen applies to.
class ActiveHeroTrigger : public vm::Component {
  public:
    HeroName activeHero = HeroName::AlieonorTheMessenger;
    /// A hero came to the front.
    vm::Event<HeroName> heroChanged;

    HeroName GetActiveHeroName() const { return activeHero; }
    void SetActiveHero(HeroName hero);

    static void Reflect(vm::FieldList<ActiveHeroTrigger>& f) {
        f.Add("activeHero", &ActiveHeroTrigger::activeHero);
    }
};
