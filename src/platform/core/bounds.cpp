#include "platform/core/bounds.h"

namespace vm {

bool Bounds::Contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
           p.z <= max.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
}

Bounds Bounds::Transformed(const Mat4& m) const {
    // The box of the eight transformed corners, from the centre and half sizes: each
    // axis of the result spans the absolute matrix times the half sizes. The
    // transformed pivot stays inside, as it always has.
    const Vec3 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const Vec3 movedCentre = Vec3(m * Vec4(centre, 1));
    const Vec3 reach = glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y +
                       glm::abs(Vec3(m[2])) * half.z;
    Bounds out{movedCentre - reach, movedCentre + reach};
    out.Encapsulate(Vec3(m[3]));
    return out;
}

void Bounds::Encapsulate(Vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

}  // namespace vm
