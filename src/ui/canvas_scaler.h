#pragma once
#include <optional>

#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Picks the main camera's field of view from the screen's shape on the first
/// frame, so phones of every proportion see about the same part of the level.
/// (The UI's own scaling is vm::Canvas; this one only frames the 3D view.)
class CanvasScaler : public vm::Component {
  public:
    /// The field of view for a width / height ratio; none when the table has no
    /// row for it and the camera keeps its configured one.
    static std::optional<float> FieldOfViewFor(float aspect);
    /// Sets the main camera's field of view in degrees.
    void SetCameraSize(float size);

    void Start() override;

    static void Reflect(vm::FieldList<CanvasScaler>&) {}
};
