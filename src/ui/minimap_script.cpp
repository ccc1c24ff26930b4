/*
 * Places the minimap camera for levels 1 and 2 at a fixed position and size, and touches nothing
 * on other levels.
 */
#include "ui/minimap_script.h"

#include "core/game_manager.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"

VM_REGISTER_COMPONENT(MinimapScript, vm::Component)

void MinimapScript::Awake() {
    miniMap = GetComponent<vm::Camera>();
}

void MinimapScript::Start() {
    // Without a game manager the level counts as 0, so the camera stays where it is.
    const int level = GameManager::Instance ? GameManager::Instance->GetLevel() : 0;
    if (level != 1 && level != 2) return;
    transform().SetPosition({-0.8f, 121.8f, 44.4f});
    if (vm::Camera* camera = miniMap.Get()) camera->orthographicSize = 49;
}
