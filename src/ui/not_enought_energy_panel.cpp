/*
 * Turns hero fatigue events into one animator flag that shows or hides the panel. Start subscribes
 * to the heroes it finds, each event sets the flag from its value, and the close button clears it.
 * No other open state is kept.
 */
#include "ui/not_enought_energy_panel.h"

#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(NotEnoughtEnergyPanel, vm::Component)

namespace {
constexpr const char* kOpenParameter = "IsOpenning";
}

void NotEnoughtEnergyPanel::Awake() {
    animator = GetComponent<vm::Animator>();
    if (vm::Button* b = closeButton.Get()) b->onClick.AddListener(this, [this] { ClosePanel(); });
}

void NotEnoughtEnergyPanel::Start() {
    heroes.clear();
    for (Hero* hero : vm::FindObjectsOfType<Hero>()) {
        heroes.emplace_back(hero);
        hero->updateFatigue.AddListener(this, [this](float f) { CheckPanelState(f); });
    }
}

void NotEnoughtEnergyPanel::CheckPanelState(float fatugue) {
    // Only a negative value opens the panel: -1 sets the flag, while 0 or 0.5 clears it, even if
    // another hero's event had set it.
    if (vm::Animator* a = animator.Get()) a->SetBool(kOpenParameter, fatugue < 0);
}

void NotEnoughtEnergyPanel::ClosePanel() {
    if (vm::Animator* a = animator.Get()) a->SetBool(kOpenParameter, false);
}

bool NotEnoughtEnergyPanel::IsOpen() const {
    const vm::Animator* a = animator.Get();
    // Without an animator the panel counts as closed.
    return a && a->GetBool(kOpenParameter);
}

void NotEnoughtEnergyPanel::Reflect(vm::FieldList<NotEnoughtEnergyPanel>& f) {
    f.Add("animator", &NotEnoughtEnergyPanel::animator);
    f.Add("closeButton", &NotEnoughtEnergyPanel::closeButton);
}
