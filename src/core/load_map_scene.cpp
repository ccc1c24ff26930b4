/*
 * Loads the map scene in the background after a click, Return or Space, showing the loading panel
 * meanwhile.
 */
#include "core/load_map_scene.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "progress/panel_sound.h"

VM_REGISTER_COMPONENT(LoadMapScene, vm::Component)

void LoadMapScene::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { LoadMap(); });
    if (vm::GameObject* panel = loadingPanel.Get()) panel->SetActive(false);
}

void LoadMapScene::Update() {
    using vm::Input, vm::KeyCode;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) LoadMap();
}

void LoadMapScene::LoadMap() {
    // The click and both keys all lead here and may arrive again while the scene loads; a load
    // already under way makes the later calls do nothing.
    if (async) return;
    PanelSound::Play();
    async = vm::Scenes::LoadSceneAsync("MapScene");
    if (vm::GameObject* panel = loadingPanel.Get()) panel->SetActive(true);
}
