/*
 * Connects a button to the active hero's fatigue renewal and mirrors the result on screen. Awake
 * finds the parts and hooks up the click; a click then goes through RenewFatigue to the hero, and
 * the counter is read back from that hero. The icon and counter depend on who is active, so
 * ChangeImage and UpdateCounterText have to be called after a hero switch.
 */
#include "ui/fatigue_button.h"

#include "heroes/active_hero.h"
#include "heroes/hero.h"
#include "platform/core/text.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

VM_REGISTER_COMPONENT(FatigueButton, vm::Component)

void FatigueButton::Reflect(vm::FieldList<FatigueButton>& f) {
    f.Add("btnImage", &FatigueButton::btnImage);
    f.Add("fatigueRenewerAmmountText", &FatigueButton::fatigueRenewerAmmountText);
    f.Add("alieonorIcon", &FatigueButton::alieonorIcon);
    f.Add("piereIcon", &FatigueButton::piereIcon);
    f.Add("lambertIcon", &FatigueButton::lambertIcon);
}

void FatigueButton::Awake() {
    // The first child's image replaces whatever the field held; without children the field's own
    // reference stays in use.
    if (transform().childCount() > 0) btnImage = transform().GetChild(0)->GetComponent<vm::Image>();
    if (vm::Image* image = btnImage.Get()) image->sprite = alieonorIcon;
    fatigueRenewerAmmountText = GetComponentInChildren<vm::Text>(true);
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { RenewFatigue(); });
}

void FatigueButton::ChangeImage() {
    vm::Image* image = btnImage.Get();
    if (!image || !ActiveHero::Instance) return;
    // A name outside these three leaves the current icon in place.
    switch (ActiveHero::Instance->GetActiveHeroName()) {
        case HeroName::AlieonorTheMessenger:
            image->sprite = alieonorIcon;
            break;
        case HeroName::PiereTheBlacksmith:
            image->sprite = piereIcon;
            break;
        case HeroName::LambertTheWizard:
            image->sprite = lambertIcon;
            break;
    }
}

void FatigueButton::UpdateCounterText() {
    const Hero* hero = ActiveHero::Instance ? ActiveHero::Instance->GetActiveHero() : nullptr;
    vm::Text* text = fatigueRenewerAmmountText.Get();
    if (!hero || !text) return;
    text->text = vm::Concat(hero->FatigueRenewerRemains());
}

void FatigueButton::RenewFatigue() {
    Hero* hero = ActiveHero::Instance ? ActiveHero::Instance->GetActiveHero() : nullptr;
    if (!hero) return;
    hero->RenewFatigue();
    // Read again after the call, so the label shows what the hero really has left rather than a
    // guess.
    UpdateCounterText();
}
