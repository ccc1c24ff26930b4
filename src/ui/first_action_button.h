#pragma once
#include "ui/action_button.h"

/// The first action button: Nora's jump, Piere's hammer, Lamlin's invisibility.
class FirstActionButton : public ActionButton {
  public:
    vm::Event<> firstActionBtnDown;
    vm::Event<> firstActionBtnUp;

    /// Raises the press; Piere's swing lasts while the button is held.
    void OnDown() override;
    /// Raises the release; for Nora the jump has begun and shows until she lands.
    void OnUp() override;
    /// Lamlin's invisibility running: the bar empties as it is used.
    void SetVisibilitiTimeScale(float percentage);
    /// Nora has landed: the button is free again.
    void AlienorGrounded();

    void Start() override;

    static void Reflect(vm::FieldList<FirstActionButton>&) {}

  protected:
    bool IsFirstButton() const override { return true; }
};
