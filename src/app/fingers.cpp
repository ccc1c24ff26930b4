/*
 * Turns requests such as steering, pressing a button or tapping a portrait into touch events
 * queued on the engine's input. A control is touched at the centre the UI system reports for it,
 * and the request fails with an error text when there is none. The joystick and the two action
 * buttons stay held between calls, with a flag for each so that a down is followed by one up,
 * while a tap queues both at once.
 */
#include "app/fingers.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_system.h"
#include "ui/change_hero_button.h"
#include "ui/direction_joystick_script.h"
#include "ui/first_action_button.h"
#include "ui/second_action_button.h"

namespace vm::app {
namespace {
// Far enough from the knob's centre to count as a drag, near enough to stay on screen.
constexpr float kDragReach = 90;

template <class T>
GameObject* ObjectOf() {
    T* found = FindObjectOfType<T>();
    return found ? &found->gameObject() : nullptr;
}
}  // namespace

void Fingers::Touch(int finger, InputEvent::Type type, Vec2 at) {
    InputEvent e;
    e.type = type;
    e.id = finger;
    e.position = at;
    engine_.input().Queue(e);
}

// A missing element, a missing UI system and an element without a screen centre all end the same
// way, in nullopt. `error` may be null when the caller does not need the text.
std::optional<Vec2> Fingers::CenterOf(GameObject* element, const char* what,
                                      std::string* error) const {
    UiSystem* ui = engine_.GetSystem<UiSystem>();
    std::optional<Vec2> center = element && ui ? ui->ScreenCenterOf(*element) : std::nullopt;
    if (!center && error) *error = Concat("the screen shows no ", what);
    return center;
}

bool Fingers::Steer(Vec2 direction, std::string* error) {
    // Normalizing a vector this short would divide by almost nothing, so it counts as letting go.
    if (glm::length(direction) < 1e-4f) {
        ReleaseJoystick();
        return true;
    }
    if (!joystickDown_) {
        auto center = CenterOf(ObjectOf<DirectionJoystickScript>(), "joystick", error);
        if (!center) return false;
        // The centre is looked up only when the finger goes down; later moves are measured from
        // this stored point.
        joystickCenter_ = *center;
        Touch(kJoystick, InputEvent::Type::TouchDown, joystickCenter_);
        joystickDown_ = true;
    }
    // Only the direction counts, not its length: (3, 4) becomes (0.6, 0.8) and puts the finger 54
    // right and 72 up from the centre.
    Touch(kJoystick, InputEvent::Type::TouchMove,
          joystickCenter_ + glm::normalize(direction) * kDragReach);
    return true;
}

void Fingers::ReleaseJoystick() {
    if (!joystickDown_) return;
    Touch(kJoystick, InputEvent::Type::TouchUp, joystickCenter_);
    joystickDown_ = false;
}

bool Fingers::Press(ActionButtonSlot slot, std::string* error) {
    const bool first = slot == ActionButtonSlot::First;
    bool& down = first ? firstDown_ : secondDown_;
    // A button already held counts as a success without a second touch down.
    if (down) return true;
    auto center = first ? CenterOf(ObjectOf<FirstActionButton>(), "first action button", error)
                        : CenterOf(ObjectOf<SecondActionButton>(), "second action button", error);
    if (!center) return false;
    Touch(first ? kFirst : kSecond, InputEvent::Type::TouchDown, *center);
    down = true;
    return true;
}

void Fingers::Release(ActionButtonSlot slot) {
    const bool first = slot == ActionButtonSlot::First;
    bool& down = first ? firstDown_ : secondDown_;
    if (!down) return;
    GameObject* button = first ? ObjectOf<FirstActionButton>() : ObjectOf<SecondActionButton>();
    // A button that has left the screen since the press still gets its touch up, at (0, 0), so the
    // finger does not stay down in the input.
    Touch(first ? kFirst : kSecond, InputEvent::Type::TouchUp,
          CenterOf(button, "action button", nullptr).value_or(Vec2(0)));
    down = false;
}

bool Fingers::TapPortrait(HeroName hero, std::string* error) {
    for (ChangeHeroButton* portrait : FindObjectsOfType<ChangeHeroButton>()) {
        // The first portrait of the hero decides: if it has no place on the screen, the call fails
        // without trying another.
        if (portrait->heroName != hero) continue;
        auto center = CenterOf(&portrait->gameObject(), "portrait", error);
        if (!center) return false;
        Touch(kTap, InputEvent::Type::TouchDown, *center);
        Touch(kTap, InputEvent::Type::TouchUp, *center);
        return true;
    }
    if (error) *error = Concat("no portrait of ", EnumName(hero), " in this level");
    return false;
}

bool Fingers::TapElement(GameObject& element, const char* what, std::string* error) {
    auto center = CenterOf(&element, what, error);
    if (!center) return false;
    Touch(kTap, InputEvent::Type::TouchDown, *center);
    Touch(kTap, InputEvent::Type::TouchUp, *center);
    return true;
}

bool Fingers::TapWorld(Vec3 world, std::string* error) {
    Camera* camera = Camera::main();
    if (!camera) {
        if (error) *error = "the scene has no main camera";
        return false;
    }
    const Vec3 screen = camera->WorldToScreenPoint(world);
    // A depth of zero or less has no meaningful place on the screen. A point in front of the
    // camera but past the screen's edges is not refused here.
    if (screen.z <= 0) {
        if (error) *error = "that point is behind the camera";
        return false;
    }
    Touch(kTap, InputEvent::Type::TouchDown, Vec2(screen));
    Touch(kTap, InputEvent::Type::TouchUp, Vec2(screen));
    // A desktop reads world taps from its pointer (Lamlin's aim): the same
    // tap as a click, so a run plays the same on a touch screen and at a desk.
    Touch(kMouseButton, InputEvent::Type::MouseDown, Vec2(screen));
    Touch(kMouseButton, InputEvent::Type::MouseUp, Vec2(screen));
    return true;
}

void Fingers::ReleaseAll() {
    ReleaseJoystick();
    Release(ActionButtonSlot::First);
    Release(ActionButtonSlot::Second);
}

}  // namespace vm::app
