#pragma once
#include "mechanisms/i_jewells_connected.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Counts the jewels on their rims and acts when all of the level's are there at
/// once, and when one leaves again. The level has one; its rims find it.
class JewellMechanism : public vm::Component, public IJewellsConnected, public IMechanismState {
  public:
    int totalJewelsOnLevel = 0;
    int heroesOnStones = 0;

    /// Counts the jewels that can reach a rim: a jewel of an unknown colour, or of a
    /// colour no rim has, is reported and left out, so the others still open.
    void Start() override;
    void HeroWithJewellOn() override;
    void HeroWithJewellOut() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<JewellMechanism>& f);

  protected:
    virtual void AllHeroesOnStones() = 0;
    virtual void NotAllHeroesOnStones() = 0;
};
