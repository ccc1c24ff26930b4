#pragma once
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace vm {

template <class T>
class FieldList;

enum class BarDirection { Horizontal, Vertical, Radial };

/// A progress bar: a background in `color` and a fill in `fillColor` for
/// `progress` 0..1, left to right, bottom to top, or clockwise round a ring.
class BarDisplay : public Graphic {
  public:
    float progress = 1;
    BarDirection direction = BarDirection::Horizontal;
    Color fillColor{0.35f, 0.85f, 0.4f, 1};
    /// Gap between the background's edge and the fill, in canvas units.
    float padding = 3;

    static void Reflect(FieldList<BarDisplay>& f);
    BarDisplay() { color = {0.08f, 0.1f, 0.14f, 0.75f}; }
    void Populate(UiPainter& painter, const Rect& r) const override;
};

}  // namespace vm

VM_ENUM_NAMES(vm::BarDirection, "Horizontal", "Vertical", "Radial")
