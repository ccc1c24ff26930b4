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
/// leaving the tile swings them back up with their hinge motors. While the deck
/// is down it is no floor for the enemies' navigation, and an enemy on it when
/// it drops goes down with it.
class DroppingBridge : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    std::vector<vm::Ref<vm::GameObject>> bridgeSections;
    /// The hinge motor that lifts the sections back (degrees per second, force).
    float liftVelocity = 600;
    float liftForce = 600;

    void HeroOnButton() override;
    void HeroNotOnButton() override;
    void Update() override;
    nlohmann::json MechanismState() const override;
    bool dropped() const { return dropped_; }

    /// A section within this many degrees of its rest counts as back up.
    static constexpr float kRaisedDegrees = 10;
    /// How far above a section's top an enemy's feet may be and still stand on it.
    static constexpr float kStandingReach = 0.35f;

    static void Reflect(vm::FieldList<DroppingBridge>& f);

  private:
    void ReleaseSections();
    /// Takes the sections' cells out of the navigation grid while they are down.
    void TakeDeckFromGrid();
    void GiveDeckBack();
    /// Lets fall every enemy standing on a section as it drops.
    void DropWalkersOnDeck();
    bool SectionsRaised() const;

    bool dropped_ = false;
    std::vector<int> takenCells_;
    bool deckTaken_ = false;
};
