/*
 * Holds one key or pad button at a time and checks that it presses the control button it is mapped
 * to and none of the other buttons in the table. No engine is needed: the input state is built by
 * hand and passed to static queries.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/virtual_controls.h"
#include "support/held_keys.h"
#include "ui/control_button.h"

namespace vm::test {
namespace {

TEST(ControlButtonTest, KeysAndPadButtonsPressTheGamesButtons) {
    struct Case {
        KeyCode key;
        ControlButton button;
    };
    const Case cases[] = {
        {KeyCode::J, ControlButton::FirstAction},    {KeyCode::PadA, ControlButton::FirstAction},
        {KeyCode::K, ControlButton::SecondAction},   {KeyCode::PadB, ControlButton::SecondAction},
        {KeyCode::Space, ControlButton::Jump},       {KeyCode::Alpha1, ControlButton::Portrait1},
        {KeyCode::Alpha2, ControlButton::Portrait2}, {KeyCode::Alpha3, ControlButton::Portrait3},
        {KeyCode::Escape, ControlButton::Pause},     {KeyCode::PadStart, ControlButton::Pause},
    };
    for (const Case& c : cases) {
        const InputState in = HeldKeys({c.key});
        EXPECT_TRUE(VirtualControls::GetButtonDown(in, c.button)) << KeyName(c.key);
        for (const Case& other : cases) {
            // J and PadA both press FirstAction, so rows that share a button do not count as
            // others.
            if (other.button == c.button) continue;
            EXPECT_FALSE(VirtualControls::GetButton(in, other.button))
                << KeyName(c.key) << " presses another button too";
        }
    }
}

}  // namespace
}  // namespace vm::test
