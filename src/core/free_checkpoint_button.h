#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// The HUD button that records a checkpoint wherever the heroes stand.
class FreeCheckpointButton : public vm::Component {
  public:
    void SaveFreeCheckpoint();

    void Awake() override;

    static void Reflect(vm::FieldList<FreeCheckpointButton>&) {}
};
