/*
 * Leaves the intro for the scene "MainScene" on a click or a key press. Both end in SkipIntro(),
 * where the stored load operation makes later calls return at once.
 */
#include "core/skip_intro_button.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(SkipIntroButton, vm::Component)

void SkipIntroButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { SkipIntro(); });
}

void SkipIntroButton::Update() {
    using vm::Input, vm::KeyCode;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
        Input::GetKeyDown(KeyCode::Escape))
        SkipIntro();
}

void SkipIntroButton::SkipIntro() {
    // A second press while the title loads starts nothing new.
    if (async) return;
    async = vm::Scenes::LoadSceneAsync("MainScene");
    // The cover is optional: with no object referenced, the load still goes on.
    if (vm::GameObject* stub = stubScreen.Get()) stub->SetActive(true);
}
