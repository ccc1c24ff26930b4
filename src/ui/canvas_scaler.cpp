/*
 * Maps the main camera's aspect to a field of view through a fixed table and applies it once, in
 * Start.
 */
#include "ui/canvas_scaler.h"

#include "platform/render/camera.h"

VM_REGISTER_COMPONENT(CanvasScaler, vm::Component)

std::optional<float> CanvasScaler::FieldOfViewFor(float a) {
    // Bounds are exclusive; the first matching row wins.
    if (a < 1.34f) return 70.0f;
    // The narrow ranges leave room for rounding: 3:2 is 1.5 and gives 68, 5:3 is about 1.667 and
    // gives 65 one row below.
    if (a > 1.49f && a < 1.51f) return 68.0f;
    if (a > 1.64f && a < 1.67f) return 65.0f;
    // 16:10 is 1.6 and 16:9 about 1.78; both give 64.
    if ((a > 1.59f && a < 1.61f) || (a > 1.72f && a < 1.8f) || (a > 1.69f && a < 1.71f))
        return 64.0f;
    if (a > 1.9f && a < 2.1f) return 60.0f;
    return std::nullopt;
}

void CanvasScaler::SetCameraSize(float size) {
    if (vm::Camera* camera = vm::Camera::main()) camera->fieldOfView = size;
}

void CanvasScaler::Start() {
    const vm::Camera* camera = vm::Camera::main();
    if (!camera) return;
    if (const auto fov = FieldOfViewFor(camera->aspect())) SetCameraSize(*fov);
}
