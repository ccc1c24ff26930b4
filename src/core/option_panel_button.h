#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"

/// What a button of the option panel (or the HUD's pause button) asks of it.
enum class OptionPanelAction {
    Pause,
    Continue,
    Checkpoint,
    Restart,
    Menu,
    NextLevel,
    ContinueLoading
};

/// Binds the button on its object to one operation of the level's option panel.
class OptionPanelButton : public vm::Component {
  public:
    OptionPanelAction action = OptionPanelAction::Pause;

    void Press() const;

    void Awake() override;

    static void Reflect(vm::FieldList<OptionPanelButton>& f) {
        f.Add("action", &OptionPanelButton::action);
    }
};

VM_ENUM_NAMES(OptionPanelAction, "Pause", "Continue", "Checkpoint", "Restart", "Menu", "NextLevel",
              "ContinueLoading")
