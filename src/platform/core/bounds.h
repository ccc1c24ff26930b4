#pragma once
#include "platform/core/math.h"

namespace vm {

/// An axis-aligned box. Colliders report theirs in world space; meshes and
/// renderers in whatever space they were built or moved to.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    /// Faces count as inside.
    bool Contains(Vec3 p) const;
    /// Boxes that only touch intersect.
    bool Intersects(const Bounds& other) const;
    /// The box around this one after `m`.
    Bounds Transformed(const Mat4& m) const;
    /// Grows the box to take in `p`.
    void Encapsulate(Vec3 p);
};

}  // namespace vm
