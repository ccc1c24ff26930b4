#pragma once
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"

/// What a button of the menus asks of the loading panel.
enum class LoadPanelAction { LoadLevel, LoadUpgradeScene, LoadMapScene, ContinueLoading };

/// Binds the button on its object to one load of the scene's loading panel.
class LoadLevelPanelButton : public vm::Component {
  public:
    LoadPanelAction action = LoadPanelAction::LoadLevel;

    void Press() const;

    void Awake() override;

    static void Reflect(vm::FieldList<LoadLevelPanelButton>& f) {
        f.Add("action", &LoadLevelPanelButton::action);
    }
};

VM_ENUM_NAMES(LoadPanelAction, "LoadLevel", "LoadUpgradeScene", "LoadMapScene", "ContinueLoading")
