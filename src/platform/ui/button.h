#pragma once
#include "platform/core/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"

namespace vm {

template <class T>
class FieldList;

/// A pressable element: tints the graphic on its object by state and raises
/// onClick. isPressed() is true while a pointer holds it, for hold-to-act buttons.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.82f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    /// How much a press shrinks the button (0.06: to 94 %), for a tactile feel.
    float pressScale = 0.06f;

    Event<> onClick;

    static void Reflect(FieldList<Button>& f);

    bool isPressed() const { return pressCount_ > 0; }
    void LateUpdate() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

  private:
    int pressCount_ = 0;
};

}  // namespace vm
