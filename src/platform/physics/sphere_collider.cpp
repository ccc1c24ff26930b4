/*
 * Describes the sphere to the physics code as a ColliderShape copied from the fields, without
 * applying the object's scale here.
 */
#include "platform/physics/sphere_collider.h"

namespace vm {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

void SphereCollider::Reflect(FieldList<SphereCollider>& f) {
    f.Add("center", &SphereCollider::center);
    f.Add("radius", &SphereCollider::radius);
}

VM_REGISTER_COMPONENT(SphereCollider, Collider)

}  // namespace vm
