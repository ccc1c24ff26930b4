#pragma once
#include "platform/physics/collider.h"

namespace vm {

/// A sphere around `center`; a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
  public:
    Vec3 center{0};
    float radius = 0.5f;

    ColliderShape shape() const override;
    static void Reflect(FieldList<SphereCollider>& f);
};

}  // namespace vm
