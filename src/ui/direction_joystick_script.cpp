/*
 * Turns a finger's drag, or the keys and the pad's stick, into a knob position and a unit
 * direction. Both ways end in ApplyLocalPoint: OnDrag brings the screen point into the base's
 * space, and Update scales the stick to the knob's reach. fingerDrags_ gives the finger
 * precedence, and keyDriven_ marks a press made by Update, so that it lets go of its own press and
 * not of a finger's.
 */
#include "ui/direction_joystick_script.h"

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/virtual_controls.h"

VM_REGISTER_COMPONENT(DirectionJoystickScript, vm::Component)

namespace {
constexpr float kZeroLength = 1e-5f;
}

void DirectionJoystickScript::Reflect(vm::FieldList<DirectionJoystickScript>& f) {
    f.Add("boundCircle", &DirectionJoystickScript::boundCircle);
    f.Add("movementJoystick", &DirectionJoystickScript::movementJoystick);
    f.Add("maxRadius", &DirectionJoystickScript::maxRadius);
    f.Add("directionVector", &DirectionJoystickScript::directionVector);
    f.Add("dragPosition", &DirectionJoystickScript::dragPosition);
    f.Add("isJoystickPressed", &DirectionJoystickScript::isJoystickPressed);
}

void DirectionJoystickScript::Awake() {
    Instance.Claim(*this);
    movementJoystick = GetComponent<vm::RectTransform>();
    // The knob reaches half the base's width: 100 for a base 200 wide. Without a base, maxRadius
    // keeps the value it had.
    if (const vm::RectTransform* base = boundCircle.Get()) maxRadius = base->rect().size().x / 2;
}

void DirectionJoystickScript::OnDestroy() {
    Instance.Release(*this);
}

void DirectionJoystickScript::OnBeginDrag(vm::PointerEventData&) {
    // A count rather than a flag, so the keys stay out until the last of several drags has ended.
    ++fingerDrags_;
    keyDriven_ = false;
    isJoystickPressed = true;
}

void DirectionJoystickScript::OnDrag(vm::PointerEventData& e) {
    const vm::RectTransform* base = boundCircle.Get();
    if (!base) return;
    vm::Vec2 local{0};
    if (!vm::RectTransform::ScreenPointToLocalPointInRectangle(*base, e.position, &local)) return;
    const vm::Vec2 size = base->rect().size();
    // Both sizes are divisors below.
    if (size.x <= 0 || size.y <= 0) return;
    float x = local.x / size.x * 2;
    float y = local.y / size.y * 2;
    // A base pivoted on its right or top edge still measures from its middle.
    if (base->pivot.x == 1) x += 0.5f;
    if (base->pivot.y == 1) y += 0.5f;
    ApplyLocalPoint({x * size.x / 2, y * size.y / 2});
}

void DirectionJoystickScript::ApplyLocalPoint(vm::Vec2 p) {
    const float length = glm::length(p);
    vm::Vec2 knob = p;
    // The knob is held on the circle while the direction comes from the full vector. With a radius
    // of 100, the point (300, 400) has length 500, so the knob goes to (60, 80) and the direction
    // is (0.6, 0.8).
    if (length > maxRadius && length > 0) knob = p / length * maxRadius;
    if (vm::RectTransform* k = movementJoystick.Get()) k->anchoredPosition = knob;
    // Near the centre the direction becomes zero instead of being divided by a length close to
    // nothing.
    directionVector = length < kZeroLength ? vm::Vec2{0} : p / length;
}

void DirectionJoystickScript::OnEndDrag(vm::PointerEventData& e) {
    // An end without a matching begin must not take the count below zero, or the next drag would
    // not hold the keys off.
    if (fingerDrags_ > 0) --fingerDrags_;
    dragPosition = e.position;
    Release();
}

void DirectionJoystickScript::Release() {
    if (vm::RectTransform* k = movementJoystick.Get()) k->anchoredPosition = {0, 0};
    isJoystickPressed = false;
}

void DirectionJoystickScript::Update() {
    if (fingerDrags_ > 0) return;
    // The keys and the pad's stick steer nobody while the game's time stands still.
    const vm::Vec2 stick =
        vm::Time::timeScale() > 0 ? vm::VirtualControls::Joystick() : vm::Vec2(0);
    if (glm::length(stick) > kZeroLength) {
        keyDriven_ = true;
        isJoystickPressed = true;
        // A stick of length 1 puts the knob on the rim. With no radius, the factor 1 keeps the
        // vector from shrinking to zero, so the direction is still found.
        ApplyLocalPoint(stick * (maxRadius > 0 ? maxRadius : 1.0f));
    } else if (keyDriven_) {
        // Reached once, on the first frame after the keys let go or the time scale drops to 0;
        // later idle frames leave the joystick alone.
        keyDriven_ = false;
        Release();
    }
}
