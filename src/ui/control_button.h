#pragma once
// The buttons of the game's touch controls, as keys and pad buttons press them
// (vm::VirtualControls::GetButton(ControlButton::Jump) …).

enum class ControlButton {
    FirstAction,
    SecondAction,
    Jump,
    Portrait1,
    Portrait2,
    Portrait3,
    Pause
};
