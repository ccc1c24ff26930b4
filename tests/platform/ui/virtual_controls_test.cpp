/*
 * Checks how keys and an analog stick combine into one direction vector, and how a table of
 * bindings turns keys into a game's own buttons. The table is registered once at file scope and
 * shared by the button tests, while HeldKeys builds the input state each query takes, so no engine
 * is needed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/input/input.h"
#include "platform/ui/virtual_controls.h"
#include "support/held_keys.h"

namespace vm::test {
namespace {

// A layout of this test's own: the engine knows no buttons until a game binds them.
enum class TestButton { Fire, Shield, Unbound, Twice };

// Unbound has no row on purpose: one test needs a button that nothing binds.
constexpr ButtonBinding kTestLayout[] = {{TestButton::Fire, KeyCode::J, KeyCode::PadA},
                                         {TestButton::Shield, KeyCode::K},
                                         {TestButton::Twice, KeyCode::T}};

}  // namespace

VM_REGISTER_CONTROL_LAYOUT(kTestLayout)

namespace {

TEST(VirtualControlsTest, KeysAndTheStickDriveOneJoystick) {
    struct Case {
        std::initializer_list<KeyCode> keys;
        Vec2 stick;
        Vec2 want;
    };
    // Both parts of a diagonal are about 0.707, which keeps its length at 1.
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
    // The stick rows fit a dead zone of 0.2: (0.1, 0.1) has length 0.14 and gives nothing, and 0.6
    // becomes (0.6 - 0.2) / (1 - 0.2) = 0.5.
    for (const Case& c : cases) {
        const Vec2 got = VirtualControls::Joystick(HeldKeys(c.keys, c.stick));
        EXPECT_NEAR(got.x, c.want.x, 1e-4f);
        EXPECT_NEAR(got.y, c.want.y, 1e-4f);
    }
}

TEST(VirtualControlsTest, EitherBoundKeyPressesItsButtonAndNoOther) {
    EXPECT_TRUE(VirtualControls::GetButtonDown(HeldKeys({KeyCode::J}), TestButton::Fire));
    EXPECT_TRUE(VirtualControls::GetButton(HeldKeys({KeyCode::PadA}), TestButton::Fire));
    // A key that is held has not been released, so Up stays false.
    EXPECT_FALSE(VirtualControls::GetButtonUp(HeldKeys({KeyCode::PadA}), TestButton::Fire));
    EXPECT_FALSE(VirtualControls::GetButton(HeldKeys({KeyCode::J}), TestButton::Shield));
    EXPECT_TRUE(VirtualControls::GetButton(HeldKeys({KeyCode::K}), TestButton::Shield));
    // Shield names just one key; its unset second key must not count as held.
    EXPECT_FALSE(VirtualControls::GetButton(HeldKeys({}), TestButton::Shield));
}

TEST(VirtualControlsTest, AButtonWithoutBindingIsNeverPressed) {
    const InputState everything = HeldKeys({KeyCode::J, KeyCode::K, KeyCode::Space, KeyCode::PadA});
    EXPECT_FALSE(VirtualControls::GetButton(everything, TestButton::Unbound));
}

TEST(VirtualControlsTest, BindingAButtonTwiceIsRefused) {
    const ButtonBinding again[] = {{TestButton::Twice, KeyCode::Y}};
    EXPECT_THROW(VirtualControls::RegisterLayout(again), std::logic_error);
    // The refused layout must leave the earlier binding whole: T still works and Y has gained
    // nothing.
    EXPECT_TRUE(VirtualControls::GetButton(HeldKeys({KeyCode::T}), TestButton::Twice));
    EXPECT_FALSE(VirtualControls::GetButton(HeldKeys({KeyCode::Y}), TestButton::Twice));
}

}  // namespace
}  // namespace vm::test
