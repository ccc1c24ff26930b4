/*
 * Lets the player save a checkpoint by a click and then recolours the flag icon.
 */
#include "core/free_checkpoint_button.h"

#include "core/checkpoint_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

VM_REGISTER_COMPONENT(FreeCheckpointButton, vm::Component)

void FreeCheckpointButton::Reflect(vm::FieldList<FreeCheckpointButton>& f) {
    f.Add("icon", &FreeCheckpointButton::icon);
    f.Add("recordedColor", &FreeCheckpointButton::recordedColor);
}

void FreeCheckpointButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { SaveFreeCheckpoint(); });
    // The fallback applies only when no icon was configured, and the child count is checked first
    // because GetChild(0) needs a child to return.
    if (!icon && transform().childCount() > 0)
        icon = transform().GetChild(0)->GetComponent<vm::Image>();
}

void FreeCheckpointButton::SaveFreeCheckpoint() {
    // Without a manager nothing is saved, so the flag must keep its colour too.
    if (!CheckpointManager::Instance) return;
    CheckpointManager::Instance->SaveCheckpointInformation();
    if (vm::Image* flag = icon.Get()) flag->color = recordedColor;
}
