/*
 * Answers questions about a collider's extent in world space and ties its enabled state to the
 * physics system. The queries start from the unscaled shape and apply the transform themselves, so
 * they follow the object as it stands and not the last physics step. Boxes are worked out
 * directly, while spheres and capsules share one path as a segment with a radius.
 */
#include "platform/physics/collider.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace vm {
namespace {

/// The world-space segment and radius of a capsule (a sphere is one with no length).
struct Segment {
    Vec3 a{0};
    Vec3 b{0};
    float radius = 0;
};

Segment RoundedSegment(const Collider& c, const ColliderShape& s) {
    const Transform& t = c.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    Segment seg;
    seg.a = seg.b = t.TransformPoint(s.center);
    if (s.kind == ColliderKind::Sphere) {
        seg.radius = s.radius * std::max({scale.x, scale.y, scale.z});
        return seg;
    }
    const int axis = std::clamp(s.direction, 0, 2);
    // The larger cross scale keeps the section round; for axis 1 these are z and x.
    seg.radius = s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // Height includes both caps: height 2 and radius 0.5 at scale 1 leave 0.5 to each side, and a
    // height below the diameter leaves 0, a sphere.
    const float half = std::max(0.0f, s.height * scale[axis] * 0.5f - seg.radius);
    Vec3 dir(0);
    dir[axis] = 1;
    const Vec3 world = t.rotation() * dir * half;
    seg.a -= world;
    seg.b += world;
    return seg;
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Ends that coincide, as for a sphere, give 0 instead of a division by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

Bounds Collider::bounds() const {
    const ColliderShape s = shape();
    if (s.kind == ColliderKind::Box) {
        const Transform& t = transform();
        const Vec3 half = s.size * glm::abs(t.lossyScale()) * 0.5f;
        const glm::mat3 r = glm::mat3_cast(t.rotation());
        Vec3 extent(0);
        // Sums the absolute parts of the turned axes: a box 2 wide turned by 45 degrees reaches
        // about 1.41 to each side.
        for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * half[i];
        const Vec3 c = t.TransformPoint(s.center);
        return {c - extent, c + extent};
    }
    const Segment seg = RoundedSegment(*this, s);
    return {glm::min(seg.a, seg.b) - Vec3(seg.radius), glm::max(seg.a, seg.b) + Vec3(seg.radius)};
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const ColliderShape s = shape();
    if (s.kind == ColliderKind::Box) {
        const Transform& t = transform();
        const Vec3 half = s.size * glm::abs(t.lossyScale()) * 0.5f;
        const Vec3 c = t.TransformPoint(s.center);
        // Only position and rotation are undone, since half already holds the scale.
        const Vec3 local = glm::inverse(t.rotation()) * (point - c);
        return c + t.rotation() * glm::clamp(local, -half, half);
    }
    const Segment seg = RoundedSegment(*this, s);
    const Vec3 onAxis = ClosestOnSegment(point, seg.a, seg.b);
    const Vec3 away = point - onAxis;
    const float d = glm::length(away);
    return d <= seg.radius ? point : onAxis + away / d * seg.radius;
}

void Collider::OnEnable() {
    PhysicsSystem::Current().Add(*this);
}
void Collider::OnDisable() {
    PhysicsSystem::Current().Remove(*this);
}

void Collider::Reflect(FieldList<Collider>& f) {
    f.Add("isTrigger", &Collider::isTrigger);
    f.Add("navObstacle", &Collider::navObstacle);
    f.Add("friction", &Collider::friction);
    f.Add("bounciness", &Collider::bounciness);
}

VM_REGISTER_COMPONENT(Collider, Component)

}  // namespace vm
