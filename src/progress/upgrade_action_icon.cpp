/*
 * Shows the sprite of the active hero's action by listening to ActiveHeroTrigger, and leaves the
 * picture alone for a hero without a case.
 */
#include "progress/upgrade_action_icon.h"

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "ui/active_hero_trigger.h"

VM_REGISTER_COMPONENT(UpgradeActionIcon, vm::Component)

void UpgradeActionIcon::Start() {
    image = GetComponent<vm::Image>();
    if (ActiveHeroTrigger* t = vm::FindObjectOfType<ActiveHeroTrigger>()) {
        t->heroChanged.AddListener(this, &UpgradeActionIcon::ChangeIcon);
        // The event reports later changes, so the hero already in front is applied by hand; image
        // must be set by then, or ChangeIcon returns early.
        ChangeIcon(t->GetActiveHeroName());
    }
}

void UpgradeActionIcon::ChangeIcon(HeroName heroName) {
    vm::Image* icon = image.Get();
    if (!icon) return;
    switch (heroName) {
        case HeroName::AlieonorTheMessenger:
            icon->sprite = alieonorSprite;
            return;
        case HeroName::PiereTheBlacksmith:
            icon->sprite = piereSprite;
            return;
        case HeroName::LambertTheWizard:
            icon->sprite = lambertSprite;
            return;
    }
}
