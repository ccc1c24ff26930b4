#pragma once
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A button that opens (or closes) a panel, stopping the game's time while a
/// time-stopping panel is open.
class ActivatePanel : public vm::Component {
  public:
    vm::Ref<vm::GameObject> panel;
    bool isTimeStopped = false;
    /// What a click of the button on this object passes on: open (true) or close.
    bool clickActivates = true;

    void Activate(bool isActive);

    void Awake() override;

    static void Reflect(vm::FieldList<ActivatePanel>& f);
};
