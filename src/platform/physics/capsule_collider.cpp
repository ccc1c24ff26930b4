/*
 * Hands a capsule's unscaled shape to the collider base and registers its fields; the direction
 * passes through as set, and those who read the shape clamp it to 0 to 2.
 */
#include "platform/physics/capsule_collider.h"

namespace vm {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

void CapsuleCollider::Reflect(FieldList<CapsuleCollider>& f) {
    f.Add("center", &CapsuleCollider::center);
    f.Add("radius", &CapsuleCollider::radius);
    f.Add("height", &CapsuleCollider::height);
    f.Add("direction", &CapsuleCollider::direction);
}

VM_REGISTER_COMPONENT(CapsuleCollider, Collider)

}  // namespace vm
