/*
 * Hides the configured panel on a click of the button on this object, with the panel sound. Unlike
 * ActivatePanel it leaves the time scale alone, so a panel that stopped time needs the other
 * component to close it.
 */
#include "core/close_panel.h"

#include "audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(ClosePanel, vm::Component)

void ClosePanel::Reflect(vm::FieldList<ClosePanel>& f) {
    f.Add("panel", &ClosePanel::panel);
}

void ClosePanel::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { CloseCurrentPanel(); });
}

void ClosePanel::CloseCurrentPanel() {
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    if (vm::GameObject* p = panel.Get()) p->SetActive(false);
}
