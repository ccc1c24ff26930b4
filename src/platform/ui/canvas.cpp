/*
 * Works out how many screen pixels a canvas unit takes, from a constant or from the screen's size,
 * and tells the UI system when a canvas comes or goes.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace vm {

void Canvas::Reflect(FieldList<Canvas>& f) {
    f.Add("scaleMode", &Canvas::scaleMode);
    f.Add("referenceResolution", &Canvas::referenceResolution);
    f.Add("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    f.Add("constantScale", &Canvas::constantScale);
    f.Add("sortingOrder", &Canvas::sortingOrder);
}

namespace {
void CanvasesChanged() {
    // Either the engine or its UI system may be absent here; the notice is then dropped.
    Engine* engine = Engine::TryCurrent();
    if (UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr) ui->OnCanvasesChanged();
}
}  // namespace

void Canvas::OnEnable() {
    CanvasesChanged();
}

void Canvas::OnDisable() {
    CanvasesChanged();
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize)
        return constantScale > 0 ? constantScale : 1.0f;
    const Vec2 screen = Engine::Current().input().screenSize;
    // A zero or negative size has no usable logarithm, so the scale falls back to 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 2560x720 screen against 1280x720 gives logs 1 and 0; at 0.5 they blend to 0.5, a scale of
    // about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vec2 Canvas::canvasSize() const {
    return Engine::Current().input().screenSize / scaleFactor();
}

VM_REGISTER_COMPONENT(Canvas, Component)

}  // namespace vm
