#pragma once
// Keyboard and game-controller bindings, read as the touch controls the game is
// built around: a virtual-joystick vector and virtual button presses. The game's
// on-screen joystick adds Joystick() to its finger drag, and each action button
// treats GetButton() like a finger holding it, so every control works the same
// whichever device drives it.

#include "platform/core/field_codec.h"
#include "platform/core/math.h"

namespace vm {

class InputState;

enum class VirtualButton {
    FirstAction,
    SecondAction,
    Jump,
    Portrait1,
    Portrait2,
    Portrait3,
    Pause
};

class VirtualControls {
  public:
    /// Arrows or WASD, or the left stick: x right, y up (forward), length at most 1.
    static Vec2 Joystick(const InputState& input);
    /// Held this frame: J / pad A (first action), K / pad B (second), Space (jump),
    /// 1/2/3 (portraits), Esc / pad Start (pause).
    static bool GetButton(const InputState& input, VirtualButton button);
    /// Pressed this frame.
    static bool GetButtonDown(const InputState& input, VirtualButton button);
    static bool GetButtonUp(const InputState& input, VirtualButton button);

    // The same, for the current engine's input.
    static Vec2 Joystick();
    static bool GetButton(VirtualButton button);
    static bool GetButtonDown(VirtualButton button);
    static bool GetButtonUp(VirtualButton button);

    /// Stick movement below this is ignored.
    static constexpr float kDeadZone = 0.2f;
};

}  // namespace vm

VM_ENUM_NAMES(vm::VirtualButton, "FirstAction", "SecondAction", "Jump", "Portrait1", "Portrait2",
              "Portrait3", "Pause")
