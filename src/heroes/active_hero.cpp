/*
 * Holds which hero the player controls. Awake claims the shared instance and OnDestroy releases
 * it; Start picks the first hero through SetActiveHero, which keeps the reference and the name in
 * step.
 */
#include "heroes/active_hero.h"

#include "heroes/alienor_the_messenger.h"
#include "platform/core/engine.h"
#include "ui/fatigue_button.h"

VM_REGISTER_COMPONENT(ActiveHero, vm::Component)

void ActiveHero::Awake() {
    Instance.Claim(*this);
}

void ActiveHero::OnDestroy() {
    Instance.Release(*this);
}

void ActiveHero::Start() {
    if (auto* nora = vm::FindObjectOfType<AlienorTheMessenger>()) SetActiveHero(nora);
    if (auto* button = vm::FindObjectOfType<FatigueButton>()) button->UpdateCounterText();
}

void ActiveHero::SetActiveHero(Hero* hero) {
    // A null hero changes nothing, so the previous hero and its name stay.
    if (!hero) return;
    activeHero = hero;
    activeHeroName = hero->GetHeroName();
}

Hero* ActiveHero::GetActiveHero() const {
    return activeHero.Get();
}

void ActiveHero::Reflect(vm::FieldList<ActiveHero>& f) {
    f.Add("activeHero", &ActiveHero::activeHero);
    f.Add("activeHeroName", &ActiveHero::activeHeroName);
}
