#include "progress/checkpoint_panel_button.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "progress/checkpoint_panel.h"

VM_REGISTER_COMPONENT(CheckpointPanelButton, vm::Component)

void CheckpointPanelButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Press(); });
}

void CheckpointPanelButton::Update() {
    if (action != CheckpointPanelAction::OpenItem || item != CheckpointItemType::Checkpoint) return;
    if (auto* button = GetComponent<vm::Button>())
        button->interactable = CheckpointPanel::CheckpointRecorded();
}

void CheckpointPanelButton::Press() const {
    CheckpointPanel* shop = vm::FindObjectOfType<CheckpointPanel>(true);
    if (!shop) return;
    switch (action) {
        case CheckpointPanelAction::OpenItem:
            shop->OpenAcceptancePanel(EnumName(item));
            return;
        case CheckpointPanelAction::Gear:
            shop->GearButton();
            return;
        case CheckpointPanelAction::Video:
            shop->AdsButton();
            return;
        case CheckpointPanelAction::Close:
            shop->CloseAcceptancePanel();
            return;
    }
}
