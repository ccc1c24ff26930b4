/*
 * Turns keys and pad input into one movement vector and into held, pressed and released answers
 * for each button. Bindings gather in one list shared by the whole process; a button query finds
 * its binding there and tests its keys against the given InputState. A layout has to be registered
 * before the queries that rely on it.
 */
#include "platform/ui/virtual_controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace vm {
namespace {

// Built on the first call, so layouts registered by static initialisers find it ready whatever
// order the source files initialise in.
std::vector<ButtonBinding>& Layout() {
    static std::vector<ButtonBinding> layout;
    return layout;
}

const ButtonBinding* BindingOf(int button) {
    const auto& layout = Layout();
    auto it = std::find_if(layout.begin(), layout.end(),
                           [&](const ButtonBinding& b) { return b.button == button; });
    return it == layout.end() ? nullptr : &*it;
}

template <class Test>
bool Any(int button, Test test) {
    const ButtonBinding* b = BindingOf(button);
    if (!b) return false;
    for (KeyCode k : {b->key, b->alternative}) {
        if (k != KeyCode::None && test(k)) return true;
    }
    return false;
}

}  // namespace

bool VirtualControls::RegisterLayout(std::span<const ButtonBinding> bindings) {
    for (const ButtonBinding& b : bindings) {
        // Each binding is added before the next is checked, so a repeat inside one table is caught
        // as well.
        if (BindingOf(b.button))
            throw std::logic_error("control button " + std::to_string(b.button) +
                                   " is bound twice");
        Layout().push_back(b);
    }
    return true;
}

Vec2 VirtualControls::Joystick(const InputState& in) {
    Vec2 keys{0};
    if (in.GetKey(KeyCode::Left) || in.GetKey(KeyCode::A)) keys.x -= 1;
    if (in.GetKey(KeyCode::Right) || in.GetKey(KeyCode::D)) keys.x += 1;
    if (in.GetKey(KeyCode::Down) || in.GetKey(KeyCode::S)) keys.y -= 1;
    if (in.GetKey(KeyCode::Up) || in.GetKey(KeyCode::W)) keys.y += 1;
    // Keys win over the stick. Left and Up give (-1, 1), shortened to about (-0.71, 0.71);
    // opposite keys cancel out and let the stick through.
    if (keys != Vec2(0)) return glm::normalize(keys);
    Vec2 stick{in.GetAxis(0), in.GetAxis(1)};
    const float length = glm::length(stick);
    // Also stops a centred stick before the division by its length below.
    if (length < kDeadZone) return Vec2(0);
    // Rescale past the dead zone so the smallest push still starts from zero.
    const float scaled = std::min(1.0f, (length - kDeadZone) / (1 - kDeadZone));
    // A push of length 0.6 comes out as (0.6 - 0.2) / 0.8 = 0.5 in the same direction.
    return stick / length * scaled;
}

Vec2 VirtualControls::Joystick() {
    return Joystick(CurrentInput());
}

bool VirtualControls::Held(const InputState& in, int button) {
    return Any(button, [&](KeyCode k) { return in.GetKey(k); });
}
bool VirtualControls::Pressed(const InputState& in, int button) {
    return Any(button, [&](KeyCode k) { return in.GetKeyDown(k); });
}
bool VirtualControls::Released(const InputState& in, int button) {
    return Any(button, [&](KeyCode k) { return in.GetKeyUp(k); });
}

const InputState& VirtualControls::CurrentInput() {
    return Engine::Current().input();
}

}  // namespace vm
