#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// A piece shown (or hidden) while a hero holds its tile: a wall that vanishes, a
/// plank that appears. Hidden, it still hears its tile, so it comes back.
class TileConnectedOffObject : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    /// True: shown while a hero is on the tile; false: hidden while one is.
    bool isTurningOn = false;

    void HeroOnButton() override;
    void HeroNotOnButton() override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<TileConnectedOffObject>& f) {
        f.Add("isTurningOn", &TileConnectedOffObject::isTurningOn);
    }
};
