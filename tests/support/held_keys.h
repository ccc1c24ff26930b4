#pragma once
// An input state whose frame has just begun with these keys down and the left
// stick at `stick`, as a keyboard or pad leaves it.

#include <initializer_list>

#include "platform/input/input.h"

namespace vm::test {

inline InputState HeldKeys(std::initializer_list<KeyCode> keys, Vec2 stick = Vec2(0)) {
    InputState in;
    for (KeyCode k : keys) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = k;
        in.Queue(e);
    }
    for (int axis = 0; axis < 2; ++axis) {
        InputEvent e;
        e.type = InputEvent::Type::Axis;
        e.id = axis;
        e.position.x = stick[axis];
        in.Queue(e);
    }
    in.BeginFrame();
    return in;
}

}  // namespace vm::test
