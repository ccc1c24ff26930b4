/*
 * On a click, finds the SetCompletedLevel map and has it put the skip panel away, without touching
 * gears or levels; without a map nothing happens.
 */
#include "progress/skip_panel_close_button.h"

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "progress/set_completed_level.h"

VM_REGISTER_COMPONENT(SkipPanelCloseButton, vm::Component)

void SkipPanelCloseButton::Awake() {
    if (auto* button = GetComponent<vm::Button>()) {
        button->onClick.AddListener(this, [] {
            if (SetCompletedLevel* map = vm::FindObjectOfType<SetCompletedLevel>())
                map->SkipPanelActive(false);
        });
    }
}
