/*
 * Turns rectangles, nine-slices, partial fills and triangles into draw-list geometry, with uvs
 * looked up in the icon atlas by sprite name. Slices and straight fills cut the rectangle and its
 * uv range in step, while radial fills build a fan of triangles around the centre. Geometry is
 * appended in call order.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/icon_atlas.h"

namespace vm {
namespace {

Vec2 UvAt(const Vec4& uv, const Rect& r, Vec2 p) {
    // The floor keeps an empty rectangle from dividing by zero.
    const Vec2 size = glm::max(r.size(), Vec2(1e-6f));
    const Vec2 t = (p - r.min) / size;
    return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

}  // namespace

void UiPainter::Quad(const Rect& r, std::string_view sprite, Color color) {
    list_.AddQuad(UiTexture::Icons, r.min, r.max, icons_.UvRect(sprite), color);
}

void UiPainter::Triangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    // The middle of the white cell: a flat colour whatever the cell's corners hold.
    const Vec4 cell = icons_.UvRect("White");
    const Vec2 uv{(cell.x + cell.z) * 0.5f, (cell.y + cell.w) * 0.5f};
    list_.AddTriangle(UiTexture::Icons, {a, uv, color}, {b, uv, color}, {c, uv, color});
}

void UiPainter::Sliced(const Rect& r, std::string_view sprite, float border, Color color) {
    const Vec4 uv = icons_.UvRect(sprite);
    const float share = icons_.SliceBorder(sprite);
    // Without a slice share for the sprite, or without a border, the whole picture is stretched
    // instead.
    if (share <= 0 || border <= 0) {
        Quad(r, sprite, color);
        return;
    }
    // Capping at half of each side keeps opposite corners from crossing: border 14 in a rectangle
    // 20 high becomes 10, and the empty middle row is skipped below.
    const float b = std::min({border, r.size().x * 0.5f, r.size().y * 0.5f});
    const float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
    const float du = (uv.z - uv.x) * share, dv = (uv.w - uv.y) * share;
    const float us[4] = {uv.x, uv.x + du, uv.z - du, uv.z};
    const float vs[4] = {uv.y, uv.y + dv, uv.w - dv, uv.w};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            list_.AddQuad(UiTexture::Icons, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]},
                          {us[x], vs[y], us[x + 1], vs[y + 1]}, color);
        }
    }
}

void UiPainter::Filled(const Rect& r, std::string_view sprite, FillMethod method, int origin,
                       float amount, Color color) {
    amount = Clamp01(amount);
    if (amount <= 0) return;
    const Vec4 uv = icons_.UvRect(sprite);
    if (method != FillMethod::Radial360) {
        Rect part = r;
        const int axis = method == FillMethod::Horizontal ? 0 : 1;
        const float length = r.size()[axis] * amount;
        if (origin == 0) {
            part.max[axis] = r.min[axis] + length;
        } else {
            part.min[axis] = r.max[axis] - length;
        }
        // The uvs are cut by the same share as the rectangle, so a half fill reveals half the
        // sprite rather than squeezing all of it.
        const Vec2 a = UvAt(uv, r, part.min), b = UvAt(uv, r, part.max);
        list_.AddQuad(UiTexture::Icons, part.min, part.max, {a.x, a.y, b.x, b.y}, color);
        return;
    }
    const Vec2 c = r.center();
    const Vec2 half = r.size() * 0.5f;
    // Finds where a ray from the centre leaves the rectangle. The angle runs clockwise from the
    // top, so 0 gives the middle of the top side; a ray parallel to a pair of sides gets a huge
    // distance for them and the other pair decides.
    auto edge = [&](float angle) {
        const Vec2 d{std::sin(angle), std::cos(angle)};
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
        return c + d * std::min(tx, ty);
    };
    // A full turn has 64 slices and a smaller one proportionally fewer, but at least 4: amount 0.5
    // gives 32.
    const int steps = std::max(4, static_cast<int>(std::ceil(64 * amount)));
    const float sweep = 6.2831853f * amount;
    for (int i = 0; i < steps; ++i) {
        const Vec2 p0 = edge(sweep * i / steps), p1 = edge(sweep * (i + 1) / steps);
        list_.AddTriangle(UiTexture::Icons, {c, UvAt(uv, r, c), color},
                          {p0, UvAt(uv, r, p0), color}, {p1, UvAt(uv, r, p1), color});
    }
}

}  // namespace vm
