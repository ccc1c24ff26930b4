#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/virtual_controls.h"

namespace vm::test {
namespace {

InputState With(std::initializer_list<KeyCode> keys, Vec2 stick = Vec2(0)) {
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

TEST(VirtualControlsTest, KeysAndTheStickDriveOneJoystick) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        Vec2 stick;
        Vec2 want;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{KeyCode::W}, {0, 0}, {0, 1}},
        {{KeyCode::Left}, {0, 0}, {-1, 0}},
        {{KeyCode::D, KeyCode::Up}, {0, 0}, {d, d}},  // diagonals are not faster
        {{KeyCode::A, KeyCode::D}, {0, 0}, {0, 0}},
        {{}, {0.1f, 0.1f}, {0, 0}},  // inside the dead zone
        {{}, {1, 0}, {1, 0}},
        {{}, {0, -0.6f}, {0, -0.5f}},     // rescaled past the dead zone
        {{KeyCode::S}, {1, 0}, {0, -1}},  // keys win over the stick
    };
    for (const Case& c : cases) {
        const Vec2 got = VirtualControls::Joystick(With(c.keys, c.stick));
        EXPECT_NEAR(got.x, c.want.x, 1e-4f);
        EXPECT_NEAR(got.y, c.want.y, 1e-4f);
    }
}

TEST(VirtualControlsTest, KeysAndPadButtonsPressTheSameButtons) {
    EXPECT_TRUE(VirtualControls::GetButtonDown(With({KeyCode::J}), VirtualButton::FirstAction));
    EXPECT_TRUE(VirtualControls::GetButton(With({KeyCode::PadA}), VirtualButton::FirstAction));
    EXPECT_TRUE(VirtualControls::GetButton(With({KeyCode::PadB}), VirtualButton::SecondAction));
    EXPECT_FALSE(VirtualControls::GetButton(With({KeyCode::J}), VirtualButton::SecondAction));
    EXPECT_TRUE(VirtualControls::GetButton(With({KeyCode::Alpha3}), VirtualButton::Portrait3));
    EXPECT_TRUE(VirtualControls::GetButton(With({KeyCode::Escape}), VirtualButton::Pause));
    EXPECT_TRUE(VirtualControls::GetButton(With({KeyCode::Space}), VirtualButton::Jump));
    EXPECT_FALSE(VirtualControls::GetButton(With({}), VirtualButton::Jump));
}

}  // namespace
}  // namespace vm::test
