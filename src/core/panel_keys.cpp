#include "core/panel_keys.h"

#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/virtual_controls.h"
#include "ui/cameras_manager.h"
#include "ui/control_button.h"
#include "ui/help_manager.h"
#include "ui/minimap_button.h"

VM_REGISTER_COMPONENT(PanelKeys, vm::Component)

namespace {

bool HelpOpen() {
    return HelpManager::Instance && HelpManager::Instance->IsOpen();
}

bool MinimapOpen() {
    const CamerasManager* cameras = CamerasManager::Instance;
    const vm::GameObject* camera = cameras ? cameras->miniMapCamera.Get() : nullptr;
    return camera && camera->activeInHierarchy();
}

}  // namespace

bool PanelKeys::OverlayOpen() {
    return HelpOpen() || MinimapOpen();
}

void PanelKeys::Update() {
    const bool back = vm::VirtualControls::GetButtonDown(ControlButton::Pause);
    const bool ok = vm::Input::GetKeyDown(vm::KeyCode::Return);
    if (!back && !ok) return;
    if (CloseHelp(back)) return;
    if (!back) {
        AnswerEndPanel();
        return;
    }
    if (CloseMinimap()) return;
    TogglePause();
}

bool PanelKeys::CloseHelp(bool back) {
    if (!HelpOpen()) return false;
    HelpManager& help = *HelpManager::Instance;
    const vm::GameObject* question = help.helpAcceptancePanel.Get();
    // Enter answers the switch-off question with yes; Esc leaves both windows.
    if (!back && question && question->activeInHierarchy())
        help.DontShowAndClosePanel();
    else
        help.CloseHelpPanel();
    return true;
}

bool PanelKeys::CloseMinimap() {
    if (!MinimapOpen()) return false;
    for (MinimapButton* button : vm::FindObjectsOfType<MinimapButton>()) {
        button->ActivateMinimap(false);
        break;
    }
    return true;
}

void PanelKeys::TogglePause() {
    const GameManager* level = GameManager::Instance;
    OptionPanelController* panel = OptionPanelController::Instance;
    if (!level || !panel) return;
    if (level->state == GameState::Active)
        panel->SwitchToPause();
    else if (level->state == GameState::Pause)
        panel->CloseAnimaionStart();
}

void PanelKeys::AnswerEndPanel() {
    const GameManager* level = GameManager::Instance;
    OptionPanelController* panel = OptionPanelController::Instance;
    if (!level || !panel) return;
    // Only once the panel is up: a key pressed during the fall answers nothing unseen.
    if (level->state == GameState::Lose &&
        OptionPanelController::IsShown(panel->loseRepresentation))
        panel->RestartButton();
    else if (level->state == GameState::Win &&
             OptionPanelController::IsShown(panel->winRepresentation))
        panel->NextLevelButton();
}
