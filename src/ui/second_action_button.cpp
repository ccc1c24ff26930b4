/*
 * Maps hero events to the look of the second action button. Start subscribes to the fireball and
 * acceleration events of the heroes it finds, while press and release raise the button's own
 * events first and then recolour it for Piere alone.
 */
#include "ui/second_action_button.h"

#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "platform/core/engine.h"

VM_REGISTER_COMPONENT(SecondActionButton, ActionButton)

void SecondActionButton::Start() {
    UpdateButtonImage();
    if (auto* lamlin = vm::FindObjectOfType<LambertTheWizard>()) {
        lamlin->fireballLoaded.AddListener(this, [this](bool loaded) { SetFireballColor(loaded); });
    }
    if (auto* nora = vm::FindObjectOfType<AlienorTheMessenger>()) {
        nora->accelerateTimer.AddListener(this, [this](float p) { SetAccelerationTimeScale(p); });
    }
    SubscribeToHeroes(false);
}

void SecondActionButton::OnDown() {
    secondActionBtnDown.Invoke();
    if (ActiveIs(HeroName::PiereTheBlacksmith)) {
        SetBarProgress(1);
        SetStubColor(piereStubCollor);
    }
}

void SecondActionButton::OnUp() {
    secondActionBtnUp.Invoke();
    if (ActiveIs(HeroName::PiereTheBlacksmith)) SetStubColor(availiableStubColor);
}

void SecondActionButton::SetFireballColor(bool isLoaded) {
    // The bar is full in both states; the colour alone tells loaded from unloaded.
    SetBarProgress(1);
    SetStubColor(isLoaded ? lambertStubColor : availiableStubColor);
}

void SecondActionButton::SetAccelerationTimeScale(float percentage) {
    SetStubColor(alieonorStubColor);
    // The bar shows what is left: 0.25 used gives 0.75.
    SetBarProgress(1 - percentage);
}
