#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class BarDisplay;
class GameObject;
}  // namespace vm
class Hero;
class FatigueButton;

/// A hero's portrait on the HUD: its health and energy bars, the indicator of
/// the active hero, and the switch to this hero when clicked (or on its number key).
class ChangeHeroButton : public vm::Component {
  public:
    HeroName heroName = HeroName::AlieonorTheMessenger;
    vm::Ref<vm::GameObject> activeIndicator;
    vm::Ref<Hero> hero;
    vm::Ref<vm::BarDisplay> fatigueBar;
    vm::Ref<vm::BarDisplay> lifeBar;
    vm::Ref<FatigueButton> fatigueButton;

    /// Makes this portrait's hero the controlled one, and brings the HUD along.
    void ChangeHero();
    /// Filled inversely: 0 at full health, 1 at none.
    void UpdateHealth(float healthLevel);
    /// Negative values (the lacking-energy signal) leave the bar as it is.
    void UpdateFatigue(float fatigueLevel);
    /// Hides the portrait of a hero the level does not have.
    void CheckAvailability(Hero* levelHero);
    /// Shows the indicator on the active hero's portrait only, for every portrait.
    void SetActiveIndicator();
    void ActivateIndicator(bool status);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(vm::FieldList<ChangeHeroButton>& f);

  private:
    void StopPreviousHero();
};
