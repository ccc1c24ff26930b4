#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

/// A stone block that slides to `finalPoint` while its tile is held and back to
/// where it started when the tile is left, reversing mid-way when needed.
class SlidingHorizontalBlock : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    vm::Vec3 finalPoint{0};
    float speed = 1;
    vm::Vec3 startPoint{0};
    vm::Vec3 destinationPoint{0};
    vm::SequenceHandle travelSequence;
    bool isHeroOnButton = false;

    void Awake() override;
    void HeroOnButton() override { Drive(true); }
    void HeroNotOnButton() override { Drive(false); }
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<SlidingHorizontalBlock>& f);

  private:
    void Drive(bool heroOnButton);
    vm::Sequence Travel();
};
