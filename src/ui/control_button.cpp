#include "ui/control_button.h"

#include "platform/input/input.h"
#include "platform/ui/virtual_controls.h"

namespace {

using vm::KeyCode;

// J and K sit under the right hand while the left steers with WASD; a pad's face
// buttons do the same under the right thumb.
constexpr vm::ButtonBinding kControlLayout[] = {
    {ControlButton::FirstAction, KeyCode::J, KeyCode::PadA},
    {ControlButton::SecondAction, KeyCode::K, KeyCode::PadB},
    {ControlButton::Jump, KeyCode::Space},
    {ControlButton::Portrait1, KeyCode::Alpha1},
    {ControlButton::Portrait2, KeyCode::Alpha2},
    {ControlButton::Portrait3, KeyCode::Alpha3},
    {ControlButton::Pause, KeyCode::Escape, KeyCode::PadStart}};

}  // namespace

VM_REGISTER_CONTROL_LAYOUT(kControlLayout)
