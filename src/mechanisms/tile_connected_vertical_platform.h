#pragma once
#include "mechanisms/hero_contacts.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

/// A lift: it rises to `topPoint` while a hero holds its tile and sinks back when
/// the tile is left, reversing from wherever it is. Heroes standing on it ride along.
class TileConnectedVerticalPlatform : public vm::Component,
                                      public ITileConnected,
                                      public IMechanismState {
  public:
    float topPoint = 3;
    /// Units per second, both ways.
    float travelSpeed = 2.5f;
    vm::Vec3 top{0};
    vm::Vec3 bottom{0};
    vm::SequenceHandle travelSequence;

    void Awake() override;
    void HeroOnButton() override;
    void HeroNotOnButton() override;
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;
    void FixedUpdate() override;
    nlohmann::json MechanismState() const override;

    static void Reflect(vm::FieldList<TileConnectedVerticalPlatform>& f);

  private:
    vm::Sequence Travel(vm::Vec3 destination);
    void Replace(vm::Vec3 destination);
    HeroContacts heroes_;
    HeroRiders riders_;
};
