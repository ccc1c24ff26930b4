#pragma once
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"

/// What a button of the level's shop asks of it.
enum class CheckpointPanelAction { OpenItem, Gear, Video, Close };

/// Binds the button on its object to the scene's level shop: an item button opens
/// the confirmation window for its `item`; the window's buttons pay or close it. The
/// restore cannot be chosen before a checkpoint is recorded: a gear would buy nothing.
class CheckpointPanelButton : public vm::Component {
  public:
    CheckpointPanelAction action = CheckpointPanelAction::OpenItem;
    CheckpointItemType item = CheckpointItemType::Health;

    void Press() const;

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<CheckpointPanelButton>& f) {
        f.Add("action", &CheckpointPanelButton::action);
        f.Add("item", &CheckpointPanelButton::item);
    }
};

VM_ENUM_NAMES(CheckpointPanelAction, "OpenItem", "Gear", "Video", "Close")
