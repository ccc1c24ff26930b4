/*
 * A click on either minimap button plays the panel sound, switches the minimap camera and shows or
 * hides the panel, in that order. The sound manager, the camera manager and the panel are each
 * optional, and a missing one skips only its own step.
 */
#include "ui/minimap_button.h"

#include "audio/sound_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "ui/cameras_manager.h"
#include "ui/rotate_minimap_images.h"

VM_REGISTER_COMPONENT(MinimapButton, vm::Component)

void MinimapButton::Awake() {
    // The lambda captures `this`, so `opens` is read at each click and not at registration.
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { ActivateMinimap(opens); });
}

void MinimapButton::ActivateMinimap(bool isActive) {
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    if (CamerasManager::Instance) CamerasManager::Instance->ActivateMiniMap(isActive);
    if (vm::GameObject* panel = miniMap.Get()) panel->SetActive(isActive);
    // The icons ride on turning objects: lay them flat again each time the map opens.
    if (isActive) {
        if (auto* icons = vm::FindObjectOfType<RotateMinimapImages>(true)) icons->RotateImages();
    }
}
