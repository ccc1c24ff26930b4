#pragma once
#include "platform/physics/collider.h"

namespace vm {

/// A box of `size` around `center`, in its object's space.
class BoxCollider : public Collider {
  public:
    Vec3 center{0};
    Vec3 size{1};

    ColliderShape shape() const override;
    static void Reflect(FieldList<BoxCollider>& f);
};

}  // namespace vm
