/*
 * Finds in closed form where a line straight down passes through a box, sphere or capsule, and how
 * the surface faces where it enters. RayDownOnto calls Through, which turns the collider's local
 * shape into world sizes and hands it to the solver for its kind. Each solver treats the ray as an
 * endless line and returns the stretch inside the shape, so distances behind the origin are
 * negative. RayDownOnto then applies the origin and the reach.
 */
#include "platform/nav/ground_ray.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace vm {
namespace {

constexpr Vec3 kDown{0, -1, 0};

struct RayPart {
    float enter = 0;
    float exit = 0;
    Vec3 normal{0, 1, 0};
};

/// A box of these half sizes turned by `rotation` round `center`, as the physics world
/// makes it (no side below a millimetre).
std::optional<RayPart> ThroughBox(Vec3 origin, Vec3 center, Quat rotation, Vec3 half) {
    // In the box's own frame each axis is a pair of parallel sides. Rotation keeps lengths, so a
    // distance found here also holds in the world.
    const Quat back = glm::inverse(rotation);
    const Vec3 o = back * (origin - center), d = back * kDown;
    RayPart part{-1e30f, 1e30f, {0, 1, 0}};
    Vec3 localNormal(0, 1, 0);
    for (int i = 0; i < 3; ++i) {
        // The ray runs along this pair of sides: it misses outright or the pair sets no limit.
        // Dividing by d[i] would blow up here.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(o[i]) > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The side entered last is the one hit. An upright box of half height 1 centred 5 below
        // gives distances 4 to 6 and the normal +y.
        if (t1 > part.enter) {
            part.enter = t1;
            localNormal = Vec3(0);
            localNormal[i] = d[i] > 0 ? -1.0f : 1.0f;
        }
        part.exit = std::min(part.exit, t2);
        if (part.enter > part.exit) return std::nullopt;
    }
    part.normal = rotation * localNormal;
    return part;
}

std::optional<RayPart> ThroughSphere(Vec3 origin, Vec3 center, float radius) {
    const Vec3 oc = origin - center;
    // A centre 5 below with radius 1 gives b = -5, c = 24 and h = 1, so the stretch is 4 to 6.
    const float b = glm::dot(oc, kDown), c = glm::dot(oc, oc) - radius * radius;
    const float h = b * b - c;
    if (h < 0) return std::nullopt;
    const float root = std::sqrt(h);
    RayPart part{-b - root, -b + root, {0, 1, 0}};
    part.normal = SafeNormalize(origin + kDown * part.enter - center);
    return part;
}

/// A capsule is its round body between `a` and `b` and a ball at each end: the ray
/// enters where it first enters one of them.
std::optional<RayPart> ThroughCapsule(Vec3 origin, Vec3 a, Vec3 b, float radius) {
    std::optional<RayPart> best = ThroughSphere(origin, a, radius);
    auto take = [&](const std::optional<RayPart>& p) {
        if (!p) return;
        if (!best) {
            best = p;
            return;
        }
        const float exit = std::max(best->exit, p->exit);
        if (p->enter < best->enter) best = p;
        best->exit = exit;
    };
    take(ThroughSphere(origin, b, radius));
    const Vec3 ba = b - a, oa = origin - a;
    const float baba = glm::dot(ba, ba), bard = glm::dot(ba, kDown), baoa = glm::dot(ba, oa);
    // Near zero when the capsule stands upright: the ray then enters through a ball and the body
    // is skipped.
    const float k2 = baba - bard * bard;
    if (baba > 1e-12f && k2 > 1e-9f) {
        const float k1 = baba * glm::dot(oa, kDown) - baoa * bard;
        const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
        const float h = k1 * k1 - k2 * k0;
        if (h >= 0) {
            const float root = std::sqrt(h);
            const float t = (-k1 - root) / k2, along = baoa + t * bard;
            // Outside this range the endless cylinder is entered beyond the capsule's ends, where
            // the balls decide.
            if (along > 0 && along < baba) {
                const Vec3 p = origin + kDown * t, axis = a + ba * (along / baba);
                take(RayPart{t, (-k1 + root) / k2, SafeNormalize(p - axis)});
            }
        }
    }
    return best;
}

std::optional<RayPart> Through(const Collider& collider, Vec3 origin) {
    const ColliderShape s = collider.shape();
    const Transform& t = collider.transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    const Vec3 center = t.TransformPoint(s.center);
    if (s.kind == ColliderKind::Box)
        return ThroughBox(origin, center, t.rotation(),
                          glm::max(s.size * scale * 0.5f, Vec3(0.001f)));
    if (s.kind == ColliderKind::Sphere)
        return ThroughSphere(origin, center,
                             std::max(0.001f, s.radius * std::max({scale.x, scale.y, scale.z})));
    const int axis = std::clamp(s.direction, 0, 2);
    const float radius =
        std::max(0.001f, s.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]));
    // The height includes both balls. Height 2 and radius 0.5 give 0.5; a capsule shorter than its
    // diameter gives 0 and becomes a sphere.
    const float half = std::max(0.0f, s.height * scale[axis] * 0.5f - radius);
    Vec3 dir(0);
    dir[axis] = 1;
    const Vec3 along = t.rotation() * dir * half;
    return ThroughCapsule(origin, center - along, center + along, radius);
}

}  // namespace

std::optional<GroundHit> RayDownOnto(const Collider& collider, Vec3 origin, float reach,
                                     bool& startsInside) {
    startsInside = false;
    const std::optional<RayPart> part = Through(collider, origin);
    if (!part || part->exit < 0 || part->enter > reach) return std::nullopt;
    if (part->enter < 0) {
        startsInside = true;
        return std::nullopt;
    }
    return GroundHit{origin.y - part->enter, part->normal};
}

}  // namespace vm
