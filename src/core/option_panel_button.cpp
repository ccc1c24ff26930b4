/*
 * Forwards a click to the option panel: Awake hooks up the button, and Press turns the configured
 * action into one call on the controller. The controller is looked up at each press, and without
 * one the press does nothing.
 */
#include "core/option_panel_button.h"

#include "core/option_panel_controller.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(OptionPanelButton, vm::Component)

void OptionPanelButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Press(); });
}

void OptionPanelButton::Press() const {
    OptionPanelController* panel = OptionPanelController::Instance;
    if (!panel) return;
    // There is no default case, so a compiler that checks enum switches can point out an action
    // added without its call.
    switch (action) {
        case OptionPanelAction::Pause:
            panel->SwitchToPause();
            return;
        case OptionPanelAction::Continue:
            panel->CloseAnimaionStart();
            return;
        case OptionPanelAction::Checkpoint:
            panel->CheckpointButton();
            return;
        case OptionPanelAction::Restart:
            panel->RestartButton();
            return;
        case OptionPanelAction::Menu:
            panel->MenuButton();
            return;
        case OptionPanelAction::NextLevel:
            panel->NextLevelButton();
            return;
        case OptionPanelAction::ContinueLoading:
            panel->ContinueLoading();
            return;
    }
}
