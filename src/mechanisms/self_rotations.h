#pragma once
// The small self-driven turns of pickups and decorations: a spin about chosen
// own axes every frame, a steady turn about the own x axis every physics step, and
// the hover of a pickup that bobs up and down while it turns.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

/// Turns about each chosen own axis, x then y then z, every frame.
class AutoRotate : public vm::Component {
  public:
    /// Degrees per second.
    float m_Speed = 10;
    bool isRotateX = false;
    bool isRotateY = false;
    bool isRotateZ = false;

    void Update() override;
    static void Reflect(vm::FieldList<AutoRotate>& f);
};

/// Turns about its own x axis every physics step.
class SimpleRotation : public vm::Component {
  public:
    /// Degrees per second.
    float speed = 0;

    void FixedUpdate() override;
    static void Reflect(vm::FieldList<SimpleRotation>& f);
};

/// Hovers: bobs between `offset` above and below its start while turning about its
/// own x axis (a key waiting to be picked up).
class RotateAndVertMove : public vm::Component {
  public:
    /// Degrees per second about the own x axis.
    float rotationSpeed = 0;
    /// Units per second up and down.
    float verticalSpeed = 0;
    /// Half the height of the bob.
    float offset = 0;
    vm::Vec3 upperLimit{0};
    vm::Vec3 bottomLimit{0};
    vm::Vec3 currentLimit{0};

    void Awake() override;
    void FixedUpdate() override;
    static void Reflect(vm::FieldList<RotateAndVertMove>& f);
};
