#pragma once
// The input model. Windowed runs feed it from SDL, headless runs from the
// automation protocol or a replay; the game reads it through the Input facade.
// Screen positions are pixels with the origin at the bottom-left corner.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace vm {

class ContentReader;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Space,
    Escape,
    Return,
    Tab,
    Backspace,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    // Game controller buttons arrive as keys so bindings stay in one table.
    PadA,
    PadB,
    PadX,
    PadY,
    PadStart,
    PadBack,
    PadLeftShoulder,
    PadRightShoulder,
    Count
};

/// "space", "a", "escape", "1", "f11", "left" … and back.
std::string_view KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

/// One raw input happening, in the order it arrived.
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        Axis
    };
    Type type = Type::MouseMove;
    int id = 0;        // finger id, mouse button (0 left, 1 right, 2 middle) or axis number
    Vec2 position{0};  // touches and the mouse; x holds an axis value
    KeyCode key = KeyCode::None;

    nlohmann::json ToJson() const;
    /// The event a ToJson() value describes; nullopt when it is not one.
    static std::optional<InputEvent> FromJson(const nlohmann::json& j);
    /// The same, reporting what did not fit at its place in the reader's file.
    static std::optional<InputEvent> Read(ContentReader r);
};

class InputState {
  public:
    /// Queued events take effect at the start of the next frame, in order.
    void Queue(const InputEvent& event) { queued_.push_back(event); }
    void BeginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* FindTouch(int fingerId) const;
    Vec2 mousePosition() const { return mouse_; }
    bool GetMouseButton(int button) const { return Valid(button) && mouseHeld_[button]; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && mouseDown_[button]; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && mouseUp_[button]; }
    bool GetKey(KeyCode key) const { return keyHeld_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return keyDown_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return keyUp_[Index(key)]; }
    /// Controller axes (0 left x, 1 left y), each −1..1, as the last event left them.
    float GetAxis(int axis) const { return axis >= 0 && axis < 4 ? axes_[axis] : 0.0f; }
    /// Whether the last press on the screen came from a mouse rather than a finger: a
    /// mouse is one pointer, so it cannot hold the joystick while it clicks a button.
    bool lastPressWasMouse() const { return lastPressWasMouse_; }

    /// Sees every frame's events as they are applied (for --record).
    std::function<void(const std::vector<InputEvent>&)> onFrameEvents;

    Vec2 screenSize{1280, 720};

  private:
    static bool Valid(int button) { return button >= 0 && button < 3; }
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
    void Apply(const InputEvent& e);
    bool MustWait(const InputEvent& e) const;

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> carried_;  // touch events held back to the next frame
    std::vector<Touch> touches_;
    Vec2 mouse_{0};
    std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
    std::array<float, 4> axes_{};
    bool lastPressWasMouse_ = false;
};

/// Game code's view of the current engine's input.
class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static float GetAxis(int axis);
    static bool lastPressWasMouse();
};

/// The size of the game's screen in pixels.
class Screen {
  public:
    static float width();
    static float height();
};

}  // namespace vm
