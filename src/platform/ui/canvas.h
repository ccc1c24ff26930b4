#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

template <class T>
class FieldList;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

/// The root of a screen-space UI. With ScaleWithScreenSize, layout is written for
/// the reference resolution and scaled to the screen: matchWidthOrHeight 0 follows
/// the width, 1 the height, values between blend the two (in log space, so a
/// screen twice as wide and half as tall keeps scale 1 at 0.5).
class Canvas : public Component {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    /// The scale of ConstantPixelSize canvases.
    float constantScale = 1;
    /// Canvases draw and take pointers in this order (higher on top).
    int sortingOrder = 0;

    static void Reflect(FieldList<Canvas>& f);

    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The screen's size in canvas units.
    Vec2 canvasSize() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vm

VM_ENUM_NAMES(vm::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")
