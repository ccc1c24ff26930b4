#include "core/free_checkpoint_button.h"

#include "core/checkpoint_manager.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(FreeCheckpointButton, vm::Component)

void FreeCheckpointButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { SaveFreeCheckpoint(); });
}

void FreeCheckpointButton::SaveFreeCheckpoint() {
    if (CheckpointManager::Instance) CheckpointManager::Instance->SaveCheckpointInformation();
}
