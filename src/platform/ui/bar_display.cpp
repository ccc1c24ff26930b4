/*
 * Draws a progress bar in two layers, background first and fill on top. Both colours are
 * multiplied by tint, so a button's state shows on the whole bar.
 */
#include "platform/ui/bar_display.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/ui/ui_painter.h"

namespace vm {

void BarDisplay::Reflect(FieldList<BarDisplay>& f) {
    f.Add("progress", &BarDisplay::progress);
    f.Add("direction", &BarDisplay::direction);
    f.Add("fillColor", &BarDisplay::fillColor);
    f.Add("padding", &BarDisplay::padding);
}

void BarDisplay::Populate(UiPainter& painter, const Rect& r) const {
    const float p = Clamp01(progress);
    const Color fill{fillColor.r * tint.r, fillColor.g * tint.g, fillColor.b * tint.b,
                     fillColor.a * tint.a};
    if (direction == BarDirection::Radial) {
        // The ring's fill covers the full rectangle; padding applies to straight bars alone.
        painter.Quad(r, "Ring", drawColor());
        painter.Filled(r, "Ring", FillMethod::Radial360, 0, p, fill);
        return;
    }
    const float corner = std::min(r.size().x, r.size().y) * 0.5f;
    painter.Sliced(r, "Panel", corner, drawColor());
    const float pad = padding * painter.scale();
    Rect inner{r.min + Vec2(pad), r.max - Vec2(pad)};
    // Padding of half the rectangle or more leaves no room inside, so the background stands alone.
    if (p <= 0 || inner.size().x <= 0 || inner.size().y <= 0) return;
    const int axis = direction == BarDirection::Horizontal ? 0 : 1;
    // Only the far edge moves: an inner span from 10 to 110 at progress 0.25 ends at 35.
    inner.max[axis] = inner.min[axis] + inner.size()[axis] * p;
    painter.Sliced(inner, "Panel", std::min(inner.size().x, inner.size().y) * 0.5f, fill);
}

VM_REGISTER_COMPONENT(BarDisplay, Graphic)

}  // namespace vm
