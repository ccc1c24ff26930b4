#pragma once
#include "platform/core/bounds.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace vm {

class Rigidbody;

enum class ColliderKind { Box, Sphere, Capsule };

/// A collider's shape in its own object's space, before that object's scale.
struct ColliderShape {
    ColliderKind kind = ColliderKind::Box;
    Vec3 center{0};
    Vec3 size{1};         // box
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule, tip to tip
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

/// Base of the box, sphere and capsule colliders. A collider joins the physics
/// world while it is enabled on an active object and leaves it at once otherwise
/// (touching partners get their exit callbacks then). It belongs to the nearest
/// Rigidbody on its object or an ancestor; without one it is static.
class Collider : public Component {
  public:
    /// A trigger reports overlaps (OnTrigger…) and pushes nothing.
    bool isTrigger = false;
    /// Carves the navigation grid where it stands, following it as it moves,
    /// opens (is disabled) or vanishes.
    bool navObstacle = false;
    float friction = -1;  // below 0: the project default
    float bounciness = 0;

    /// The shape in this object's space (center, size …), before scale.
    virtual ColliderShape shape() const = 0;
    /// The body this collider moves with, or null when static.
    Rigidbody* attachedRigidbody() const;
    /// The world-space box around the shape as it stands now.
    Bounds bounds() const;
    /// The point of the shape nearest to `point` (the point itself when inside).
    Vec3 ClosestPoint(Vec3 point) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(FieldList<Collider>& f);
};

}  // namespace vm
