/*
 * Ties a portrait to its hero in the level and lets a click or key make that hero the controlled
 * one. Start finds the hero and subscribes the bars to its health and fatigue events. ChangeHero
 * then carries out the switch in a fixed order: the former hero is stopped while ActiveHero still
 * names it, the new one is set, and the panel, energy button, bars and indicators are refreshed
 * from it.
 */
#include "ui/change_hero_button.h"

#include "audio/sound_manager.h"
#include "heroes/active_hero.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/hero.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/ui/bar_display.h"
#include "platform/ui/button.h"
#include "platform/ui/virtual_controls.h"
#include "ui/action_buttons_controller.h"
#include "ui/control_button.h"
#include "ui/fatigue_button.h"
#include "ui/hero_health_bar.h"
#include "ui/hero_switch_listeners.h"

VM_REGISTER_COMPONENT(ChangeHeroButton, vm::Component)

namespace {
ControlButton PortraitKey(HeroName name) {
    switch (name) {
        case HeroName::PiereTheBlacksmith:
            return ControlButton::Portrait2;
        case HeroName::LambertTheWizard:
            return ControlButton::Portrait3;
        case HeroName::AlieonorTheMessenger:
            break;
    }
    return ControlButton::Portrait1;
}

// Null means the level has no such hero, which Start uses to hide the portrait. Alieonor leaves
// the switch and is looked up at the end.
Hero* LevelHero(HeroName name) {
    switch (name) {
        case HeroName::PiereTheBlacksmith:
            return vm::FindObjectOfType<PiereTheBlacksmith>();
        case HeroName::LambertTheWizard:
            return vm::FindObjectOfType<LambertTheWizard>();
        case HeroName::AlieonorTheMessenger:
            break;
    }
    return vm::FindObjectOfType<AlienorTheMessenger>();
}

// Walks the engine's objects in their order and returns the first T on an object active in the
// hierarchy, or null. With several followers, the later ones are not told of a switch.
template <class T>
T* FirstFollower() {
    for (vm::GameObject* o : vm::Engine::Current().objects()) {
        if (!o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}
}  // namespace

void ChangeHeroButton::Reflect(vm::FieldList<ChangeHeroButton>& f) {
    f.Add("heroName", &ChangeHeroButton::heroName);
    f.Add("activeIndicator", &ChangeHeroButton::activeIndicator);
    f.Add("hero", &ChangeHeroButton::hero);
    f.Add("fatigueBar", &ChangeHeroButton::fatigueBar);
    f.Add("lifeBar", &ChangeHeroButton::lifeBar);
    f.Add("fatigueButton", &ChangeHeroButton::fatigueButton);
}

void ChangeHeroButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { ChangeHero(); });
}

void ChangeHeroButton::Start() {
    fatigueBar = GetComponentInChildren<vm::BarDisplay>(true);
    // The fatigue bar is simply the first BarDisplay found below the portrait, so the health bar
    // needs the HeroHealthBar marker to be told apart from it.
    if (auto* marker = GetComponentInChildren<HeroHealthBar>(true)) {
        lifeBar = marker->GetComponent<vm::BarDisplay>();
    }
    fatigueButton = vm::FindObjectOfType<FatigueButton>(true);

    hero = LevelHero(heroName);
    // Alieonor's portrait sets up the starting state: its indicator is lit and the button layout
    // is chosen for its hero. The other portraits just check that their hero is in the level.
    if (heroName == HeroName::AlieonorTheMessenger) {
        ActivateIndicator(true);
        if (ActionButtonsController::Instance)
            ActionButtonsController::Instance->CheckButtonsQuantity(hero.Get());
    } else {
        CheckAvailability(hero.Get());
    }
    if (Hero* h = hero.Get()) {
        h->updateFatigue.AddListener(this, [this](float f) { UpdateFatigue(f); });
        h->updateHealth.AddListener(this, [this](float v) { UpdateHealth(v); });
    }
}

void ChangeHeroButton::Update() {
    if (vm::VirtualControls::GetButtonDown(PortraitKey(heroName))) ChangeHero();
}

void ChangeHeroButton::CheckAvailability(Hero* levelHero) {
    if (!levelHero) gameObject().SetActive(false);
}

void ChangeHeroButton::UpdateHealth(float healthLevel) {
    const Hero* h = hero.Get();
    vm::BarDisplay* bar = lifeBar.Get();
    if (!h || !bar || h->GetInitialHealth() == 0) return;
    // With an initial health of 100, a level of 75 gives 0.25. The check above keeps a zero
    // initial value out of the division.
    bar->progress = 1 - healthLevel / h->GetInitialHealth();
}

void ChangeHeroButton::UpdateFatigue(float fatigueLevel) {
    const Hero* h = hero.Get();
    vm::BarDisplay* bar = fatigueBar.Get();
    if (fatigueLevel < 0 || !h || !bar || h->GetInitialFatigue() == 0) return;
    // Fills directly, unlike health: 30 of 40 gives 0.75.
    bar->progress = fatigueLevel / h->GetInitialFatigue();
}

void ChangeHeroButton::StopPreviousHero() {
    Hero* previous = ActiveHero::Instance ? ActiveHero::Instance->GetActiveHero() : nullptr;
    if (!previous) return;
    // One zero step stops the walk; its turn toward +z is not wanted here.
    const vm::Quat rotation = previous->transform().rotation();
    previous->HeroMove({0, 0});
    previous->transform().SetRotation(rotation);
}

void ChangeHeroButton::ChangeHero() {
    Hero* next = hero.Get();
    // Checked before anything else, so a switch that cannot happen makes no sound and leaves the
    // camera where it is. Pressing the portrait of the hero already in control passes this check
    // and runs the whole switch again.
    if (!next || !ActiveHero::Instance) return;
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    if (auto* camera = FirstFollower<ICameraTargetFollower>())
        camera->SetCameraTarget(&next->gameObject());
    // Has to come before SetActiveHero: it asks ActiveHero for the hero to stop, and afterwards
    // that would be the new one.
    StopPreviousHero();
    ActiveHero::Instance->SetActiveHero(next);
    if (ActionButtonsController* panel = ActionButtonsController::Instance) {
        panel->CheckButtonsQuantity(next);
        // No hero is passed here, so the active hero must already be the new one.
        panel->UpdateButtonsImages();
    }
    if (FatigueButton* energy = fatigueButton.Get()) {
        energy->ChangeImage();
        energy->UpdateCounterText();
    }
    // Health is written straight to this portrait's bar, while fatigue goes out as the hero's own
    // event and so reaches its other listeners as well as UpdateFatigue.
    UpdateHealth(next->health);
    next->updateFatigue.Invoke(next->fatigue);
    if (auto* fading = FirstFollower<IHeroFadingFollower>())
        fading->ChangeHero(&next->gameObject());
    if (ActionButtonsController* panel = ActionButtonsController::Instance) {
        panel->UpdateBlockedImages(next->IsHalfBlocked(), next->IsFullBlocked(), next);
    }
    SetActiveIndicator();
}

void ChangeHeroButton::SetActiveIndicator() {
    if (!ActiveHero::Instance) return;
    const HeroName active = ActiveHero::Instance->activeHeroName;
    // Goes through the portraits together, so the one pressed also clears the indicator of the
    // former hero.
    for (ChangeHeroButton* portrait : vm::FindObjectsOfType<ChangeHeroButton>(true)) {
        portrait->ActivateIndicator(portrait->heroName == active);
    }
}

void ChangeHeroButton::ActivateIndicator(bool status) {
    if (vm::GameObject* indicator = activeIndicator.Get()) indicator->SetActive(status);
}
