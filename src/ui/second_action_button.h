#pragma once
#include "ui/action_button.h"

/// The second action button: Nora's acceleration, Piere's run, Lamlin's fireball.
class SecondActionButton : public ActionButton {
  public:
    vm::Event<> secondActionBtnDown;
    vm::Event<> secondActionBtnUp;

    /// Raises the press; Piere runs while the button is held.
    void OnDown() override;
    void OnUp() override;
    /// Lamlin's fireball loaded or unloaded.
    void SetFireballColor(bool isLoaded);
    /// Nora's acceleration running: the bar empties as it is used.
    void SetAccelerationTimeScale(float percentage);

    void Start() override;

    static void Reflect(vm::FieldList<SecondActionButton>&) {}

  protected:
    bool IsFirstButton() const override { return false; }
};
