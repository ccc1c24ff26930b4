/*
 * A click looks up the UpgradePanel and hands it typeString, which the panel turns into a track;
 * without a panel nothing happens.
 */
#include "progress/upgrade_track_button.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "progress/upgrade_panel.h"

VM_REGISTER_COMPONENT(UpgradeTrackButton, vm::Component)

void UpgradeTrackButton::Awake() {
    if (auto* button = GetComponent<vm::Button>()) {
        button->onClick.AddListener(this, [this] {
            if (UpgradePanel* panel = vm::FindObjectOfType<UpgradePanel>())
                panel->UpgradeButtonClicked(typeString);
        });
    }
}
