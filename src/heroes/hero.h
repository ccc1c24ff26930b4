#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The base of the three heroes: who the hero is. Health, energy, movement and
/// blocking join it with the heroes themselves.
class Hero : public vm::Component {
public:
    HeroName heroName = HeroName::AlieonorTheMessenger;

    HeroName GetHeroName() const { return heroName; }

    static void Reflect(vm::FieldList<Hero>& f) { f.Add("heroName", &Hero::heroName); }
};
