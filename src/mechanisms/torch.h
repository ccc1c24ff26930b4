#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A torch of the scenery: its flame burns, but its light is put out when it is
/// made, so rows of torches cost no lighting.
class Torch : public vm::Component {
  public:
    void Awake() override;
    static void Reflect(vm::FieldList<Torch>&) {}
};
