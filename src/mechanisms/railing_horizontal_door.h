#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

/// A grille on a rail held open while a hero stands on its tile: it rises to
/// `openedHeight` above its parent and drops back to `closedHeight`, reversing
/// from wherever it is. It stays at its template height until the first call.
class RailingHorizontalDoor : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    float speed = 1;
    float closedHeight = 0.07f;
    float openedHeight = 1.477f;
    vm::Vec3 closedPosition{0};
    vm::Vec3 openedPosition{0};
    bool isOpening = false;
    bool isMoving = false;

    void Start() override;
    void FixedUpdate() override;
    void HeroOnButton() override { Drive(true); }
    void HeroNotOnButton() override { Drive(false); }
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<RailingHorizontalDoor>& f);

  private:
    void Drive(bool opening);
};
