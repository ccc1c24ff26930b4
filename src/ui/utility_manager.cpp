/*
 * Answers whether the mouse or a given touch lies over the UI, and gives the save folder as text.
 * The shared Instance is claimed on waking and released on destruction, so callers depend on a
 * living component.
 */
#include "ui/utility_manager.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/storage/platform_info.h"
#include "platform/ui/ui_system.h"

VM_REGISTER_COMPONENT(UtilityManager, vm::Component)

namespace {
bool OverUi(vm::Vec2 screenPoint) {
    const auto* ui = vm::Engine::Current().GetSystem<vm::UiSystem>();
    // Without a UI system no point counts as over the UI.
    return ui && ui->IsPointerOverUi(screenPoint);
}
}  // namespace

void UtilityManager::Awake() {
    Instance.Claim(*this);
}

void UtilityManager::OnDestroy() {
    Instance.Release(*this);
}

bool UtilityManager::isPointerOverUI() const {
    return OverUi(vm::Input::mousePosition());
}

bool UtilityManager::isPointerOverUI(const vm::Touch& touch) const {
    return OverUi(touch.position);
}

std::string UtilityManager::GetSavePath() const {
    return vm::Application::persistentDataPath().string();
}
