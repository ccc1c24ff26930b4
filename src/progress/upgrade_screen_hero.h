#pragma once
#include "data/shared_types.h"
#include "platform/core/engine.h"
#include "ui/active_hero_trigger.h"

/// The hero the upgrade screen's plate has at the front (Nora until it turns).
class UpgradeScreenHero {
  public:
    static HeroName Selected() {
        const ActiveHeroTrigger* t = vm::FindObjectOfType<ActiveHeroTrigger>();
        return t ? t->GetActiveHeroName() : HeroName::AlieonorTheMessenger;
    }
};
