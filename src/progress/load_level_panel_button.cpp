/*
 * Passes a click on the object's button to the shared LoadLevelPanel, with `action` choosing the
 * call.
 */
#include "progress/load_level_panel_button.h"

#include "platform/ui/button.h"
#include "progress/load_level_panel.h"

VM_REGISTER_COMPONENT(LoadLevelPanelButton, vm::Component)

void LoadLevelPanelButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Press(); });
}

void LoadLevelPanelButton::Press() const {
    // The panel is looked up at each press, not stored in Awake, so this component does not depend
    // on which of the two wakes first. Without a panel the press does nothing.
    LoadLevelPanel* panel = LoadLevelPanel::Instance;
    if (!panel) return;
    switch (action) {
        case LoadPanelAction::LoadLevel:
            panel->LoadLevel();
            break;
        case LoadPanelAction::LoadUpgradeScene:
            panel->LoadUpgradeScene();
            break;
        case LoadPanelAction::LoadMapScene:
            panel->LoadMapScene();
            break;
        case LoadPanelAction::ContinueLoading:
            panel->ContinueLoading();
            break;
    }
}
