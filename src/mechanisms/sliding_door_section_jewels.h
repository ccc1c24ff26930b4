#pragma once
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

/// One section of the jewel doors: slides between where it stood at creation and
/// `finalPoint` (world), a step at a time as its doors tell it.
class SlidingDoorSectionJewels : public vm::Component, public IMechanismState {
  public:
    vm::Vec3 finalPoint{0};
    float speed = 1;
    vm::Vec3 initialPosition{0};
    bool isMoving = false;
    bool isOpened = false;

    /// One step toward the open place (true) or back toward the closed one; it
    /// stops exactly there and clears `isMoving`, and on opening sets `isOpened`.
    void Opening(bool isOpenning);
    bool IsMoving() const { return isMoving; }
    bool IsOpened() const { return isOpened; }
    void SetIsMoving(bool moving) { isMoving = moving; }

    void Awake() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<SlidingDoorSectionJewels>& f);
};
