/*
 * Breaks wire shapes down into single lines, which gather in the DebugDraw until Clear. Spheres
 * and capsules are built from circles, and boxes from their corners.
 */
#include "platform/render/debug_draw.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

constexpr int kCircleSides = 24;

// u and v must be perpendicular unit vectors; they span the plane of the circle. Each side ends at
// the angle where the next begins.
void Circle(DebugDraw& d, Vec3 c, Vec3 u, Vec3 v, float r, Color color) {
    for (int i = 0; i < kCircleSides; ++i) {
        const float a0 = 6.2831853f * i / kCircleSides, a1 = 6.2831853f * (i + 1) / kCircleSides;
        d.Line(c + (u * std::cos(a0) + v * std::sin(a0)) * r,
               c + (u * std::cos(a1) + v * std::sin(a1)) * r, color);
    }
}

}  // namespace

void DebugDraw::WireBox(Vec3 center, Quat rotation, Vec3 size, Color color) {
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        const Vec3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        corner[i] = center + rotation * (local * size);
    }
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Corners one bit apart share an edge. Drawing only from the clear bit to the set one
            // gives each of the 12 edges once.
            if (!(i & bit)) Line(corner[i], corner[i | bit], color);
        }
    }
}

void DebugDraw::WireSphere(Vec3 center, float radius, Color color) {
    Circle(*this, center, kVecRight, kVecUp, radius, color);
    Circle(*this, center, kVecRight, kVecForward, radius, color);
    Circle(*this, center, kVecUp, kVecForward, radius, color);
}

void DebugDraw::WireCapsule(Vec3 center, Quat rotation, float radius, float height, Color color) {
    const Vec3 up = rotation * kVecUp, right = rotation * kVecRight, fwd = rotation * kVecForward;
    // The distance from the centre to each cap's centre: height 2 with radius 0.5 gives 0.5. A
    // height below two radii gives 0, a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const Vec3 top = center + up * half, bottom = center - up * half;
    Circle(*this, top, right, fwd, radius, color);
    Circle(*this, bottom, right, fwd, radius, color);
    for (Vec3 side : {right, -right, fwd, -fwd})
        Line(top + side * radius, bottom + side * radius, color);
    WireSphere(top, radius, color);
    WireSphere(bottom, radius, color);
}

}  // namespace vm
