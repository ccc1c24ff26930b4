#pragma once
// A ray straight down against one collider's own shape, worked out from the shape
// itself: the navigation bake asks it of every cell, where a general physics ray
// cast costs many times more.

#include <optional>

#include "platform/core/math.h"

namespace vm {

class Collider;

struct GroundHit {
    float height = 0;
    Vec3 normal{0, 1, 0};
};

/// Where a ray from `origin` straight down meets `collider` within `reach` metres,
/// and the surface's normal there; nullopt when it misses, or when the ray starts
/// inside the shape (the caller asks the physics world then).
std::optional<GroundHit> RayDownOnto(const Collider& collider, Vec3 origin, float reach,
                                     bool& startsInside);

}  // namespace vm
