#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A boulder that rolls down its path: every new touch of the ground pushes it
/// on, against its forward direction. Whatever deadly it meets, its own
/// colliders do the harm; it is gone once it falls below the level.
class RollingStone : public vm::Component {
  public:
    float initialImpulse = 10;

    void OnCollisionEnter(const vm::Collision& collision) override;
    void FixedUpdate() override;

    static constexpr int kGroundLayer = 9;
    static constexpr float kLostHeight = -4.6f;

    static void Reflect(vm::FieldList<RollingStone>& f);
};
