/*
 * Turns presses into events and shows the state of the active hero's ability through a stub colour
 * and a bar. Start subscribes to the heroes found in the scene; OnDown and OnUp then choose the
 * display by active hero, while landing and the visibility timer report through their own
 * callbacks.
 */
#include "ui/first_action_button.h"

#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "platform/core/engine.h"

VM_REGISTER_COMPONENT(FirstActionButton, ActionButton)

void FirstActionButton::Start() {
    UpdateButtonImage();
    if (auto* nora = vm::FindObjectOfType<AlienorTheMessenger>()) {
        nora->alienorOnGround.AddListener(this, [this] { AlienorGrounded(); });
    }
    if (auto* lamlin = vm::FindObjectOfType<LambertTheWizard>()) {
        lamlin->visibilityTimer.AddListener(this, [this](float p) { SetVisibilitiTimeScale(p); });
    }
    SubscribeToHeroes(true);
}

// The event goes out whoever is active; the display changes on the press for Piere alone.
void FirstActionButton::OnDown() {
    firstActionBtnDown.Invoke();
    if (ActiveIs(HeroName::PiereTheBlacksmith)) {
        SetBarProgress(1);
        SetStubColor(piereStubCollor);
    }
}

void FirstActionButton::OnUp() {
    firstActionBtnUp.Invoke();
    if (ActiveIs(HeroName::PiereTheBlacksmith)) {
        SetStubColor(availiableStubColor);
    } else if (ActiveIs(HeroName::AlieonorTheMessenger)) {
        SetBarProgress(1);
        SetStubColor(alieonorStubColor);
    }
}

void FirstActionButton::AlienorGrounded() {
    SetStubColor(availiableStubColor);
}

void FirstActionButton::SetVisibilitiTimeScale(float percentage) {
    SetStubColor(lambertStubColor);
    // The bar shows what remains: a percentage of 0.25 leaves it at 0.75.
    SetBarProgress(1 - percentage);
}
