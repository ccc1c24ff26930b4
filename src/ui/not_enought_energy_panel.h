#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Animator;
class Button;
}  // namespace vm
class Hero;

/// Pops up when any hero's action is refused for lack of energy, and closes at
/// the next energy news of any hero (a payment, a renewal, a switch) or its close
/// control. Its animator shows it while "IsOpenning" holds.
class NotEnoughtEnergyPanel : public vm::Component {
  public:
    std::vector<vm::Ref<Hero>> heroes;
    vm::Ref<vm::Animator> animator;
    /// The close control; optional.
    vm::Ref<vm::Button> closeButton;

    void CheckPanelState(float fatugue);
    void ClosePanel();
    bool IsOpen() const;

    void Awake() override;
    void Start() override;

    static void Reflect(vm::FieldList<NotEnoughtEnergyPanel>& f);
};
