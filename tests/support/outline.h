#pragma once
// The outline of a figure in a picture, on a grid over its own box, so that size
// and place do not count, only shape: how the picture checks tell figures apart.

#include <algorithm>
#include <array>

namespace vm::test {

constexpr int kOutlineGrid = 16;

struct Outline {
    std::array<bool, kOutlineGrid * kOutlineGrid> cells{};
    double aspect = 1;  // height over width of what the figure covers
};

/// The outline of the figure whose pixels `inside(x, y)` tells, over the box it
/// covers (x0 ≤ x < x1, y0 ≤ y < y1, not empty). A cell is inside the outline when
/// most of it is covered.
template <class Inside>
Outline OutlineOver(int x0, int y0, int x1, int y1, Inside inside) {
    Outline o;
    const int width = x1 - x0, height = y1 - y0;
    o.aspect = static_cast<double>(height) / width;
    for (int gy = 0; gy < kOutlineGrid; ++gy) {
        for (int gx = 0; gx < kOutlineGrid; ++gx) {
            const int cx0 = x0 + gx * width / kOutlineGrid;
            const int cx1 = std::max(cx0 + 1, x0 + (gx + 1) * width / kOutlineGrid);
            const int cy0 = y0 + gy * height / kOutlineGrid;
            const int cy1 = std::max(cy0 + 1, y0 + (gy + 1) * height / kOutlineGrid);
            int in = 0;
            for (int y = cy0; y < cy1; ++y) {
                for (int x = cx0; x < cx1; ++x) in += inside(x, y);
            }
            o.cells[gy * kOutlineGrid + gx] = in * 2 >= (cx1 - cx0) * (cy1 - cy0);
        }
    }
    return o;
}

/// 1 for the same outline in the same proportions, 0 for nothing in common.
inline double OutlineLikeness(const Outline& a, const Outline& b) {
    int both = 0, either = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
        both += a.cells[i] && b.cells[i];
        either += a.cells[i] || b.cells[i];
    }
    const double shape = either ? static_cast<double>(both) / either : 1;
    return shape * std::min(a.aspect, b.aspect) / std::max(a.aspect, b.aspect);
}

}  // namespace vm::test
