#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

class LightningSwitcher;

/// A lightning that burns for `workingTime` seconds after a hero steps on its
/// tile, and goes out at once when the tile is left earlier.
class TileConnectedTimerOnOff : public vm::Component,
                                public ITileConnected,
                                public IMechanismState {
  public:
    float workingTime = 3;
    vm::Ref<LightningSwitcher> switcher;
    vm::SequenceHandle burnSequence;

    void HeroOnButton() override;
    void HeroNotOnButton() override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<TileConnectedTimerOnOff>& f);

  private:
    vm::Sequence Burn();
};
