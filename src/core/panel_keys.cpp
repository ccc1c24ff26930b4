/*
 * Reads two inputs per frame and spends a press on one window only. Back tries help, then the
 * video card or shop window, then the minimap, and last toggles pause; Enter goes from help
 * straight to the end panels. The Close methods return true when they used the press, which stops
 * the handling for that frame. OverlayOpen gives the option panel the same help and minimap
 * checks.
 */
#include "core/panel_keys.h"

#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/virtual_controls.h"
#include "progress/checkpoint_panel.h"
#include "progress/rewarded_video_card.h"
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
    // The minimap counts as open while its camera is active; a missing manager or camera counts as
    // closed.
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
    if (back && CloseShopWindow()) return;
    // With both pressed in one frame back wins, so only a lone Enter gets here.
    if (!back) {
        AnswerEndPanel();
        return;
    }
    if (CloseMinimap()) return;
    TogglePause();
}

bool PanelKeys::CloseHelp(bool back) {
    if (!HelpOpen()) return false;
    // HelpOpen has just returned true, which it does only with an Instance, so the dereference
    // holds.
    HelpManager& help = *HelpManager::Instance;
    const vm::GameObject* question = help.helpAcceptancePanel.Get();
    // Enter answers the switch-off question with yes; Esc leaves both windows.
    if (!back && question && question->activeInHierarchy())
        help.DontShowAndClosePanel();
    else
        help.CloseHelpPanel();
    return true;
}

// The video card and the shop's window lie over the panel: Esc leaves them first, and
// leaving the card early skips its video.
bool PanelKeys::CloseShopWindow() {
    if (RewardedVideoCard* card = vm::FindObjectOfType<RewardedVideoCard>();
        card && card->IsShowing()) {
        card->Close();
        return true;
    }
    CheckpointPanel* shop = vm::FindObjectOfType<CheckpointPanel>();
    const vm::GameObject* window = shop ? shop->acceptancePanel.Get() : nullptr;
    // No shop, no window and a hidden window all leave the press unused for the next step.
    if (!window || !window->activeInHierarchy()) return false;
    shop->CloseAcceptancePanel();
    return true;
}

bool PanelKeys::CloseMinimap() {
    if (!MinimapOpen()) return false;
    for (MinimapButton* button : vm::FindObjectsOfType<MinimapButton>()) {
        button->ActivateMinimap(false);
        break;
    }
    // True even when no button was found: the minimap is open, so the press must not go on to
    // pause the game.
    return true;
}

void PanelKeys::TogglePause() {
    const GameManager* level = GameManager::Instance;
    OptionPanelController* panel = OptionPanelController::Instance;
    if (!level || !panel) return;
    // Win, Lose and the other states match neither branch, so Esc cannot resume a finished level.
    if (level->state == GameState::Active)
        panel->SwitchToPause();
    else if (level->state == GameState::Pause)
        panel->CloseAnimaionStart();
}

// A loss that waits for a checkpoint has its own state and is left to the panel's buttons. The
// final victory shows another part than winRepresentation, so Enter does nothing there.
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
