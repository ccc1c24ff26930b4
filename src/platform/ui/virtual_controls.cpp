#include "platform/ui/virtual_controls.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace vm {
namespace {

/// The keys bound to a button; KeyCode::None fills the unused place.
std::array<KeyCode, 2> KeysOf(VirtualButton b) {
    switch (b) {
        case VirtualButton::FirstAction:
            return {KeyCode::J, KeyCode::PadA};
        case VirtualButton::SecondAction:
            return {KeyCode::K, KeyCode::PadB};
        case VirtualButton::Jump:
            return {KeyCode::Space, KeyCode::None};
        case VirtualButton::Portrait1:
            return {KeyCode::Alpha1, KeyCode::None};
        case VirtualButton::Portrait2:
            return {KeyCode::Alpha2, KeyCode::None};
        case VirtualButton::Portrait3:
            return {KeyCode::Alpha3, KeyCode::None};
        case VirtualButton::Pause:
            return {KeyCode::Escape, KeyCode::PadStart};
    }
    return {KeyCode::None, KeyCode::None};
}

template <class Test>
bool Any(VirtualButton b, Test test) {
    for (KeyCode k : KeysOf(b)) {
        if (k != KeyCode::None && test(k)) return true;
    }
    return false;
}

}  // namespace

Vec2 VirtualControls::Joystick(const InputState& in) {
    Vec2 keys{0};
    if (in.GetKey(KeyCode::Left) || in.GetKey(KeyCode::A)) keys.x -= 1;
    if (in.GetKey(KeyCode::Right) || in.GetKey(KeyCode::D)) keys.x += 1;
    if (in.GetKey(KeyCode::Down) || in.GetKey(KeyCode::S)) keys.y -= 1;
    if (in.GetKey(KeyCode::Up) || in.GetKey(KeyCode::W)) keys.y += 1;
    if (keys != Vec2(0)) return glm::normalize(keys);
    Vec2 stick{in.GetAxis(0), in.GetAxis(1)};
    const float length = glm::length(stick);
    if (length < kDeadZone) return Vec2(0);
    // Rescale past the dead zone so the smallest push still starts from zero.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    return stick / length * scaled;
}

bool VirtualControls::GetButton(const InputState& in, VirtualButton b) {
    return Any(b, [&](KeyCode k) { return in.GetKey(k); });
}
bool VirtualControls::GetButtonDown(const InputState& in, VirtualButton b) {
    return Any(b, [&](KeyCode k) { return in.GetKeyDown(k); });
}
bool VirtualControls::GetButtonUp(const InputState& in, VirtualButton b) {
    return Any(b, [&](KeyCode k) { return in.GetKeyUp(k); });
}

Vec2 VirtualControls::Joystick() {
    return Joystick(Engine::Current().input());
}
bool VirtualControls::GetButton(VirtualButton b) {
    return GetButton(Engine::Current().input(), b);
}
bool VirtualControls::GetButtonDown(VirtualButton b) {
    return GetButtonDown(Engine::Current().input(), b);
}
bool VirtualControls::GetButtonUp(VirtualButton b) {
    return GetButtonUp(Engine::Current().input(), b);
}

}  // namespace vm
