#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"
#include "platform/ui/pointer_events.h"

namespace vm {
class RectTransform;
}

/// The HUD joystick on its knob: a drag turns into a unit direction with no dead
/// zone, so any drag walks at the full step. Keys and the pad's stick drive it as
/// a finger would while no finger holds it.
class DirectionJoystickScript : public vm::Component,
                                public vm::IBeginDragHandler,
                                public vm::IDragHandler,
                                public vm::IEndDragHandler {
  public:
    static constexpr vm::Singleton<DirectionJoystickScript> Instance{};

    vm::Ref<vm::RectTransform> boundCircle;
    vm::Ref<vm::RectTransform> movementJoystick;
    float maxRadius = 0;
    vm::Vec2 directionVector{0};
    vm::Vec2 dragPosition{0};
    bool isJoystickPressed = false;

    /// Kept after a drag ends: look at IsJoystickPressed() first.
    vm::Vec2 GetDirectionVector() const { return directionVector; }
    bool IsJoystickPressed() const { return isJoystickPressed; }
    /// Where the last drag ended, in screen pixels.
    vm::Vec2 GetDragPosition() const { return dragPosition; }

    void OnBeginDrag(vm::PointerEventData& e) override;
    void OnDrag(vm::PointerEventData& e) override;
    void OnEndDrag(vm::PointerEventData& e) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<DirectionJoystickScript>& f);

  private:
    /// Moves the knob and the direction for a point in the base's pivot space.
    void ApplyLocalPoint(vm::Vec2 p);
    void Release();
    int fingerDrags_ = 0;
    bool keyDriven_ = false;
};
