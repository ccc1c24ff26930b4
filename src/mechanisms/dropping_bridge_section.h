#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// One hinged section of a dropping bridge. A walker on layer 12 that it lets go
/// of loses its navigation agent, so it falls instead of walking on air.
class DroppingBridgeSection : public vm::Component {
  public:
    static constexpr int kFallingWalkerLayer = 12;
    void OnCollisionExit(const vm::Collision& collision) override;
};
