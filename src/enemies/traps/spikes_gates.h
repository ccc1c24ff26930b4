#pragma once
#include <vector>

#include "mechanisms/i_lock_connected.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A spiked gate that sinks into the ground once its lock is opened, raising
/// dust and falling stones that stay where the gate stood. Fully sunk, it is gone.
/// Its lock calls Unlocked() when the matching key reaches it.
class SpikesGates : public vm::Component, public ILockConnected {
  public:
    std::vector<vm::Ref<vm::GameObject>> dustAndStones;
    float openningSpeed = 1;
    bool isUnlocked = false;

    void Unlocked() override;

    float GetOpenningSpeed() const { return openningSpeed; }
    void SetOpenningSpeed(float value);

    void Awake() override;
    void FixedUpdate() override;

    /// The world height at which the gate is out of the way.
    static constexpr float kSunkHeight = -3.9f;

    static void Reflect(vm::FieldList<SpikesGates>& f);

  private:
    void ShowEffects(bool shown);
};
