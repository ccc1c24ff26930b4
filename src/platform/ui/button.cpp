/*
 * Counts the pointers that press a button and, in LateUpdate, turns that state into the tint of
 * the graphic beside it.
 */
#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace vm {

void Button::Reflect(FieldList<Button>& f) {
    f.Add("interactable", &Button::interactable);
    f.Add("normalColor", &Button::normalColor);
    f.Add("pressedColor", &Button::pressedColor);
    f.Add("disabledColor", &Button::disabledColor);
    f.Add("pressScale", &Button::pressScale);
}

void Button::LateUpdate() {
    if (Graphic* g = GetComponent<Graphic>()) {
        g->tint = !interactable ? disabledColor : isPressed() ? pressedColor : normalColor;
    }
}

void Button::OnDisable() {
    // Forgets held pointers, so the button is not still pressed when enabled again.
    pressCount_ = 0;
}

void Button::OnPointerDown(PointerEventData&) {
    if (interactable) ++pressCount_;
}

void Button::OnPointerUp(PointerEventData&) {
    // Ignores interactable, so a press can end after the button was switched off; the check keeps
    // the count from going negative.
    if (pressCount_ > 0) --pressCount_;
}

void Button::OnPointerClick(PointerEventData&) {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

VM_REGISTER_COMPONENT(Button, Component)

}  // namespace vm
