#include "core/restart_button_script.h"

#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"

VM_REGISTER_COMPONENT(RestartButtonScript, vm::Component)

void RestartButtonScript::Awake() {
    sceneName = vm::Scenes::GetActiveSceneName();
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { RestartScene(); });
}

// The switch itself happens at the end of this frame, never inside the click.
void RestartButtonScript::RestartScene() {
    vm::Scenes::LoadScene(sceneName);
}
