/*
 * Shows or hides a panel and sets the game's time scale to match, on a button click or a direct
 * call to Activate.
 */
#include "core/activate_panel.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(ActivatePanel, vm::Component)

void ActivatePanel::Reflect(vm::FieldList<ActivatePanel>& f) {
    f.Add("panel", &ActivatePanel::panel);
    f.Add("isTimeStopped", &ActivatePanel::isTimeStopped);
    f.Add("clickActivates", &ActivatePanel::clickActivates);
}

void ActivatePanel::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Activate(clickActivates); });
}

void ActivatePanel::Activate(bool isActive) {
    if (vm::GameObject* p = panel.Get()) p->SetActive(isActive);
    // The scale is written on every call: only opening with isTimeStopped set gives 0, while
    // closing, or opening any other panel, gives 1.
    vm::Time::SetTimeScale(isActive && isTimeStopped ? 0.0f : 1.0f);
}
