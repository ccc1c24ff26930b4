/*
 * Turns a click on the object's button into a call on the scene's CheckpointPanel, picked by
 * `action`. Update works only for the button that offers the checkpoint and keeps it in step with
 * whether one is recorded.
 */
#include "progress/checkpoint_panel_button.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progress/checkpoint_panel.h"

VM_REGISTER_COMPONENT(CheckpointPanelButton, vm::Component)

void CheckpointPanelButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Press(); });
}

void CheckpointPanelButton::Update() {
    if (action != CheckpointPanelAction::OpenItem || item != CheckpointItemType::Checkpoint) return;
    auto* button = GetComponent<vm::Button>();
    if (!button) return;
    button->interactable = CheckpointPanel::CheckpointRecorded();
    // The button tints only its own frame: the flag on it fades too, so that a
    // restore not yet for sale reads as such.
    for (vm::Image* icon : gameObject().GetComponentsInChildren<vm::Image>()) {
        // The search can also return the image on the button's own object, which is left out
        // because the button tints it. The other icons get alpha 1 when enabled and 0.35 when not.
        if (&icon->gameObject() != &gameObject()) icon->color.a = button->interactable ? 1 : 0.35f;
    }
}

void CheckpointPanelButton::Press() const {
    CheckpointPanel* shop = vm::FindObjectOfType<CheckpointPanel>(true);
    if (!shop) return;
    switch (action) {
        case CheckpointPanelAction::OpenItem:
            // The item travels as its enum name, which OpenAcceptancePanel turns back into a
            // value.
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
