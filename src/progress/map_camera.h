#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Transform;
}

/// The map's camera slides sideways after the pawn, never past the map's two ends.
class MapCamera : public vm::Component {
  public:
    static constexpr float kLeftEnd = -28.7f;
    static constexpr float kRightEnd = 94.32f;

    vm::Ref<vm::Transform> pawnTransform;
    /// Share of the way to the pawn covered per second.
    float speed = 2;
    vm::Vec3 newPosition{0};

    static float Clamp(float x);
    /// Puts the camera over the pawn at once.
    void SnapToPawn();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static void Reflect(vm::FieldList<MapCamera>& f) {
        f.Add("pawnTransform", &MapCamera::pawnTransform);
        f.Add("speed", &MapCamera::speed);
    }
};
