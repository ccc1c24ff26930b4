#pragma once
#include "platform/physics/collider.h"

namespace vm {

/// A capsule around `center` along `direction` (0 x, 1 y, 2 z); `height` runs tip
/// to tip and is never less than twice the radius.
class CapsuleCollider : public Collider {
  public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    ColliderShape shape() const override;
    static void Reflect(FieldList<CapsuleCollider>& f);
};

}  // namespace vm
