#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

class RotateMinimapImages;

/// A flat icon that stands for its object on the minimap.
class MinimapImage : public vm::Component {
  public:
    /// Lying flat, facing up toward the minimap camera.
    vm::Quat rotatiton = vm::EulerToQuat({90, 0, 0});
    vm::Ref<RotateMinimapImages> rotateMinimapImages;

    /// Lays the icon flat; an exit point's own marker is already flat and keeps no turn.
    void Rotate();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<MinimapImage>& f);
};
