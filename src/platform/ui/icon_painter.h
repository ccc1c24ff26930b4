#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/icon_shapes.h"

namespace vm {

/// Paints shapes into one cell of the icon atlas with anti-aliased edges; later
/// shapes lie over earlier ones. The atlas hands one to each icon's painter.
class IconPainter {
  public:
    IconPainter(std::vector<uint8_t>& pixels, int stride, int x0, int y0, int cell)
        : pixels_(pixels), stride_(stride), x0_(x0), y0_(y0), cell_(cell) {}

    void Fill(const sdf::Shape& shape, Color color);
    /// A glyph with a dark rim below it, readable on light and dark backgrounds.
    void Glyph(const sdf::Shape& shape, Color color = {1, 1, 1, 1});
    /// A soft round glow, opaque at the centre and gone at `radius`.
    void Soft(float radius, Color color);

  private:
    /// Calls `paint(x, y, p)` for each pixel with its point in cell coordinates.
    template <class Paint>
    void EachPixel(Paint paint);
    void Blend(int x, int y, Color c, float coverage);

    std::vector<uint8_t>& pixels_;
    int stride_, x0_, y0_, cell_;
};

}  // namespace vm
