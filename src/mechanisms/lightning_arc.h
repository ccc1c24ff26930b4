#pragma once
#include "enemies/i_arena_lightning.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A lightning of the level as the others read it (the boss reads the two of its
/// arena): on while it is shown and its bolt still reaches both of its ends, so a
/// lightning whose pylon is gone reads as out even though its object is shown.
class LightningArc : public vm::Component, public IArenaLightning, public IMechanismState {
  public:
    bool IsLightningOn() const override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<LightningArc>&) {}
};
