#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// One hinged section of a dropping bridge. A walker on layer 12 that it lets go
/// of loses its navigation agent, so it falls instead of walking on air.
class DroppingBridgeSection : public vm::Component {
  public:
    static constexpr int kFallingWalkerLayer = 12;
    void OnCollisionExit(const vm::Collision& collision) override;

    /// Switches off the walker's navigation agent and hands its body to gravity:
    /// an enemy's body is kinematic and carried by its agent, so without both it
    /// would hang where the deck was.
    static void LetFall(vm::GameObject& walker);
};
