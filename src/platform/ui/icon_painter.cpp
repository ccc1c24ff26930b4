/*
 * Rasterises distance functions into one square cell of a shared RGBA byte buffer. Each paint call
 * walks the whole cell, turns the value at a pixel's centre into coverage and composites the
 * colour over the bytes already there, so the order of calls decides what ends up on top.
 */
#include "platform/ui/icon_painter.h"

#include <algorithm>
#include <cmath>

namespace vm {

template <class Paint>
void IconPainter::EachPixel(Paint paint) {
    const float px = 2.0f / cell_;
    for (int y = 0; y < cell_; ++y) {
        // Samples sit at pixel centres: with a cell of 4, px is 0.5 and pixel (0, 0) maps to
        // (-0.75, 0.75), so row 0 is the top.
        for (int x = 0; x < cell_; ++x) paint(x, y, Vec2{(x + 0.5f) * px - 1, 1 - (y + 0.5f) * px});
    }
}

void IconPainter::Fill(const sdf::Shape& shape, Color color) {
    const float px = 2.0f / cell_;
    EachPixel([&](int x, int y, Vec2 p) {
        // Coverage ramps over one pixel: distance 0 gives 0.5, half a pixel inside gives 1.
        const float coverage = std::clamp(0.5f - shape(p) / px, 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, color, coverage);
    });
}

void IconPainter::Glyph(const sdf::Shape& shape, Color color) {
    Fill([&](Vec2 p) { return shape(p + Vec2(0, 0.04f)) - 0.06f; }, {0.05f, 0.07f, 0.1f, 0.55f});
    Fill(shape, color);
}

void IconPainter::Soft(float radius, Color color) {
    EachPixel([&](int x, int y, Vec2 p) {
        const float t = std::clamp(1 - glm::length(p) / radius, 0.0f, 1.0f);
        if (t > 0) Blend(x, y, color, t * t);
    });
}

void IconPainter::Blend(int x, int y, Color c, float coverage) {
    uint8_t* d = &pixels_[(static_cast<size_t>(y0_ + y) * stride_ + x0_ + x) * 4];
    const float sa = c.a * coverage, da = d[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    auto mix = [&](float s, uint8_t dst) {
        // The bytes hold straight alpha, so the weighted sum is divided by the resulting alpha.
        const float v = oa > 0 ? (s * sa + dst / 255.0f * da * (1 - sa)) / oa : s;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    d[0] = mix(c.r, d[0]);
    d[1] = mix(c.g, d[1]);
    d[2] = mix(c.b, d[2]);
    d[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

}  // namespace vm
