#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Camera;
}

/// On the minimap camera: the first two levels are small, so the camera frames
/// them from a fixed place; later levels keep the placement of their scene.
class MinimapScript : public vm::Component {
  public:
    vm::Ref<vm::Camera> miniMap;

    void Awake() override;
    void Start() override;

    static void Reflect(vm::FieldList<MinimapScript>& f) {
        f.Add("miniMap", &MinimapScript::miniMap);
    }
};
