#pragma once
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A checkpoint marker in the level: the first hero to walk in records a
/// checkpoint, and the marker goes away.
class Checkpoint : public vm::Component {
  public:
    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<Checkpoint>&) {}

  private:
    // Destruction waits for the end of the frame; two heroes entering in one step
    // must still record once.
    bool taken_ = false;
};
