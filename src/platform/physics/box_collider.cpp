/*
 * Hands a box's unscaled centre and size to the collider base as a shape and registers both as
 * reflected fields.
 */
#include "platform/physics/box_collider.h"

namespace vm {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderKind::Box;
    s.center = center;
    s.size = size;
    return s;
}

void BoxCollider::Reflect(FieldList<BoxCollider>& f) {
    f.Add("center", &BoxCollider::center);
    f.Add("size", &BoxCollider::size);
}

VM_REGISTER_COMPONENT(BoxCollider, Collider)

}  // namespace vm
