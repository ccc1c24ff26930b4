#pragma once
// Drives the game's on-screen controls as a player's fingers would: touches go
// into the input model and reach the controls through the UI's own hit-testing.

#include <optional>
#include <string>

#include "data/shared_types.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

namespace vm {
class Engine;
class GameObject;
}  // namespace vm

namespace vm::app {

enum class ActionButtonSlot { First, Second };

class Fingers {
  public:
    explicit Fingers(Engine& engine) : engine_(engine) {}

    /// Holds the joystick knob dragged toward `direction` (screen terms: x right,
    /// y up); a zero direction lets go. False with `error` when the HUD has none.
    bool Steer(Vec2 direction, std::string* error);
    void ReleaseJoystick();
    bool Press(ActionButtonSlot slot, std::string* error);
    void Release(ActionButtonSlot slot);
    /// Taps the portrait of a hero.
    bool TapPortrait(HeroName hero, std::string* error);
    /// Taps the centre of a UI element, as a finger would (what covers it gets the tap).
    bool TapElement(GameObject& element, const char* what, std::string* error);
    /// Taps the screen where a world point appears to the main camera, and clicks it there
    /// for a desktop, whose aim follows the pointer.
    bool TapWorld(Vec3 world, std::string* error);
    /// Lets every finger go (at the end of a run).
    void ReleaseAll();

  private:
    enum Finger { kJoystick = 21, kFirst = 22, kSecond = 23, kTap = 24, kMouseButton = 0 };
    std::optional<Vec2> CenterOf(GameObject* element, const char* what, std::string* error) const;
    void Touch(int finger, InputEvent::Type type, Vec2 at);

    Engine& engine_;
    bool joystickDown_ = false;
    Vec2 joystickCenter_{0};
    bool firstDown_ = false;
    bool secondDown_ = false;
};

}  // namespace vm::app
