#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

class Hero;

/// The hero under the player's control, one per level. A level always starts
/// with Nora; only the portrait switch changes it.
class ActiveHero : public vm::Component {
  public:
    static constexpr vm::Singleton<ActiveHero> Instance{};

    vm::Ref<Hero> activeHero;
    HeroName activeHeroName = HeroName::AlieonorTheMessenger;

    void SetActiveHero(Hero* hero);
    /// Null before the first frame and when the level has no Nora.
    Hero* GetActiveHero() const;
    HeroName GetActiveHeroName() const { return activeHeroName; }
    /// Kept for the energy listeners' shape; the active hero has nothing to do with energy.
    void UpdateFatigue(float) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<ActiveHero>& f);
};
