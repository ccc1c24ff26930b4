#pragma once
// Keyboard and game-controller bindings, read as the touch controls a game is
// built around: a virtual-joystick vector and virtual button presses. A game's
// on-screen joystick adds Joystick() to its finger drag, and each of its buttons
// treats GetButton() like a finger holding it, so every control works the same
// whichever device drives it. Which keys press which button is the game's
// layout, registered with VM_REGISTER_CONTROL_LAYOUT.

#include <span>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace vm {

/// A button of a game's controls: a value of the game's own enum of buttons.
template <class B>
concept VirtualButtonId = std::is_enum_v<B>;

/// A button and the keys (pad buttons are keys too) that press it.
struct ButtonBinding {
    template <VirtualButtonId B>
    constexpr ButtonBinding(B button, KeyCode key, KeyCode alternative = KeyCode::None)
        : button(static_cast<int>(button)), key(key), alternative(alternative) {}

    int button = 0;
    KeyCode key = KeyCode::None;
    KeyCode alternative = KeyCode::None;
};

class VirtualControls {
  public:
    /// Adds bindings to the layout every engine of the process reads; meant for
    /// static initialisers. A button bound twice is a programmer error and throws
    /// std::logic_error. A button with no binding is never pressed by a key.
    static bool RegisterLayout(std::span<const ButtonBinding> bindings);

    /// Arrows or WASD, or the left stick: x right, y up (forward), length at most 1.
    static Vec2 Joystick(const InputState& input);
    /// Held this frame.
    template <VirtualButtonId B>
    static bool GetButton(const InputState& input, B button) {
        return Held(input, static_cast<int>(button));
    }
    /// Pressed this frame.
    template <VirtualButtonId B>
    static bool GetButtonDown(const InputState& input, B button) {
        return Pressed(input, static_cast<int>(button));
    }
    template <VirtualButtonId B>
    static bool GetButtonUp(const InputState& input, B button) {
        return Released(input, static_cast<int>(button));
    }

    // The same, for the current engine's input.
    static Vec2 Joystick();
    template <VirtualButtonId B>
    static bool GetButton(B button) {
        return Held(CurrentInput(), static_cast<int>(button));
    }
    template <VirtualButtonId B>
    static bool GetButtonDown(B button) {
        return Pressed(CurrentInput(), static_cast<int>(button));
    }
    template <VirtualButtonId B>
    static bool GetButtonUp(B button) {
        return Released(CurrentInput(), static_cast<int>(button));
    }

    /// Stick movement below this is ignored.
    static constexpr float kDeadZone = 0.2f;

  private:
    static bool Held(const InputState& input, int button);
    static bool Pressed(const InputState& input, int button);
    static bool Released(const InputState& input, int button);
    static const InputState& CurrentInput();
};

}  // namespace vm

/// Registers a named table of ButtonBinding (an array) at start-up.
#define VM_REGISTER_CONTROL_LAYOUT(table)                           \
    namespace {                                                     \
    [[maybe_unused]] const bool vmControlLayoutRegistered_##table = \
        ::vm::VirtualControls::RegisterLayout(table);               \
    }
