/*
 * Wires a Button's click to a scene change. The target is worked out at the click, so it follows
 * the level saved by then.
 */
#include "core/menu_button.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(MenuButton, vm::Component)

void MenuButton::Awake() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { Press(); });
}

std::string MenuButton::Target() const {
    if (!toCurrentLevel) return sceneName;
    // A stored 0 gives Level1, a stored 7 gives Level7.
    return vm::Concat("Level", std::max(1, SavedProgress::GetInt(PrefKeys::CurrentLevel)));
}

void MenuButton::Press() {
    if (SoundManager::Instance)
        SoundManager::Instance->PlayOneShot(SoundManager::Instance->openPanelSound);
    // Undoes a stop of time before the next scene begins.
    vm::Time::SetTimeScale(1);
    vm::Scenes::LoadScene(Target());
}
