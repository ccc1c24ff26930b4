/*
 * Recomputes the canvas scale on waking and again every frame. The scale is the smallest of the
 * shorter-side ratio and the two minimum-size ratios.
 */
#include "ui/shorter_side_scaler.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"

VM_REGISTER_COMPONENT(ShorterSideScaler, vm::Component)

void ShorterSideScaler::Reflect(vm::FieldList<ShorterSideScaler>& f) {
    f.Add("referenceShorterSide", &ShorterSideScaler::referenceShorterSide);
    f.Add("minimumSize", &ShorterSideScaler::minimumSize);
}

float ShorterSideScaler::ScaleFor(vm::Vec2 screen, float referenceShorterSide,
                                  vm::Vec2 minimumSize) {
    // A screen without area or a reference of zero yields 1, which also keeps the division below
    // defined.
    if (screen.x <= 0 || screen.y <= 0 || referenceShorterSide <= 0) return 1;
    // With the default sizes 1280x720 gives 1. 1024x768 starts at 768 / 720 = 1.07, and the width
    // limit 1024 / 1040 lowers it to 0.985.
    float scale = std::min(screen.x, screen.y) / referenceShorterSide;
    if (minimumSize.x > 0) scale = std::min(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, screen.y / minimumSize.y);
    return scale;
}

void ShorterSideScaler::Awake() {
    Apply();
}

void ShorterSideScaler::Update() {
    // The window may have changed shape since the last frame.
    Apply();
}

void ShorterSideScaler::Apply() {
    auto* canvas = GetComponent<vm::Canvas>();
    if (!canvas) return;
    canvas->scaleMode = vm::CanvasScaleMode::ConstantPixelSize;
    canvas->constantScale =
        ScaleFor(vm::Engine::Current().input().screenSize, referenceShorterSide, minimumSize);
}
