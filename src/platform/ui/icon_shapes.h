#pragma once
// Signed distances that icons are drawn from, in cell coordinates (-1..1, y up):
// negative inside a shape, positive outside, so edges anti-alias for free and
// shapes combine with min and max.

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/math.h"

namespace vm::sdf {

inline constexpr float kPi = 3.14159265f;

/// Any shape: a distance for each point.
using Shape = std::function<float(Vec2)>;

float Circle(Vec2 p, Vec2 center, float radius);
/// A box of half size `half`, its corners rounded by `round`.
float Box(Vec2 p, Vec2 center, Vec2 half, float round = 0);
/// A line from `a` to `b`, `width` either side of it, with round ends.
float Segment(Vec2 p, Vec2 a, Vec2 b, float width);
/// A polygon, convex or concave, wound either way.
float PolygonDistance(Vec2 p, const std::vector<Vec2>& points);
float Polygon(Vec2 p, std::initializer_list<Vec2> points);
/// A five-pointed star, one point up.
float Star(Vec2 p, Vec2 center, float outer, float inner);
/// A stroke along the circle of radius `r` from angle `from` to `to` (radians,
/// counter-clockwise from +x), `width` either side, with round ends.
float Arc(Vec2 p, Vec2 center, float r, float width, float from, float to);

inline float Union(float a, float b) {
    return std::min(a, b);
}
/// `a` with `b` cut away.
inline float Cut(float a, float b) {
    return std::max(a, -b);
}

/// `shape` drawn at `scale` around `center`.
Shape Placed(Shape shape, Vec2 center, float scale);

}  // namespace vm::sdf
