#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

namespace vm {
class GameObject;
}

/// Switches between the level view and the top-down minimap. The game stands
/// still while the minimap is open.
class CamerasManager : public vm::Component {
  public:
    static constexpr vm::Singleton<CamerasManager> Instance{};

    vm::Ref<vm::GameObject> mainCamera;
    vm::Ref<vm::GameObject> miniMapCamera;

    /// Shows or hides the minimap camera; time stops while it is shown.
    void ActivateMiniMap(bool isActive);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<CamerasManager>& f) {
        f.Add("mainCamera", &CamerasManager::mainCamera);
        f.Add("miniMapCamera", &CamerasManager::miniMapCamera);
    }
};
