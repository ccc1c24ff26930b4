/*
 * Evaluates point-to-outline distances for circles, boxes, strokes and polygons. A star is built
 * as a list of ten corners and handed to the same routine as other polygons, while Placed wraps a
 * shape to move and resize it.
 */
#include "platform/ui/icon_shapes.h"

#include <algorithm>
#include <cmath>

namespace vm::sdf {

float Circle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}

float Box(Vec2 p, Vec2 c, Vec2 half, float round) {
    // The box is shrunk by `round` and grown again at the end, so rounding leaves the outer size
    // at `half`.
    const Vec2 d = glm::abs(p - c) - half + Vec2(round);
    return glm::length(glm::max(d, Vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - round;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping makes points beyond an end measure to that end, which rounds the caps; `a` and `b`
    // must differ.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - width;
}

float PolygonDistance(Vec2 p, const std::vector<Vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed at the point's height on one side flips the sign, so an odd count
        // means inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
    return PolygonDistance(p, std::vector<Vec2>(points));
}

float Star(Vec2 p, Vec2 c, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + i * kPi / 5;
        const float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return PolygonDistance(p, pts);
}

float Arc(Vec2 p, Vec2 c, float r, float width, float from, float to) {
    const Vec2 q = p - c;
    float a = std::atan2(q.y, q.x);
    // A range may run past pi: for 3 to 4, an angle of -2.5 becomes about 3.78 and matches.
    if (a < from) a += 2 * kPi;
    if (a >= from && a <= to) return std::abs(glm::length(q) - r) - width;
    const Vec2 e0 = c + Vec2(std::cos(from), std::sin(from)) * r;
    const Vec2 e1 = c + Vec2(std::cos(to), std::sin(to)) * r;
    return std::min(glm::length(p - e0), glm::length(p - e1)) - width;
}

Shape Placed(Shape shape, Vec2 center, float scale) {
    return [shape = std::move(shape), center, scale](Vec2 p) {
        // Multiplying back keeps the distance in cell units, so edges stay one pixel soft at any
        // scale.
        return shape((p - center) / scale) * scale;
    };
}

}  // namespace vm::sdf
