#pragma once
#include <vector>

#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class GameObject;
}

/// A bridge whose sections hang on hinges: a hero on its tile lets them drop,
/// leaving the tile swings them back up with their hinge motors.
class DroppingBridge : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    std::vector<vm::Ref<vm::GameObject>> bridgeSections;
    /// The hinge motor that lifts the sections back (degrees per second, force).
    float liftVelocity = 600;
    float liftForce = 600;

    void HeroOnButton() override;
    void HeroNotOnButton() override;
    nlohmann::json MechanismState() const override;
    bool dropped() const { return dropped_; }

    static void Reflect(vm::FieldList<DroppingBridge>& f);

  private:
    bool dropped_ = false;
};
