/*
 * Opens and closes the minimap by switching its camera object and the time scale together. The
 * main camera is switched on in Awake and left alone afterwards.
 */
#include "ui/cameras_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"

VM_REGISTER_COMPONENT(CamerasManager, vm::Component)

void CamerasManager::Awake() {
    Instance.Claim(*this);
    if (vm::GameObject* main = mainCamera.Get()) main->SetActive(true);
    if (vm::GameObject* mini = miniMapCamera.Get()) mini->SetActive(false);
}

void CamerasManager::ActivateMiniMap(bool isActive) {
    if (vm::GameObject* mini = miniMapCamera.Get()) mini->SetActive(isActive);
    // Closing writes 1 rather than an earlier scale.
    vm::Time::SetTimeScale(isActive ? 0.0f : 1.0f);
}

void CamerasManager::OnDestroy() {
    Instance.Release(*this);
}
