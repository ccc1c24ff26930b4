#pragma once
#include "mechanisms/jewell_mechanism.h"
#include "mechanisms/sliding_door_section_jewels.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

/// The jewel doors: two or three sections that slide open, under a lightning,
/// while every jewel is on its rim, and slide back if one leaves before the
/// first section is fully open. Once it is, they stay open for good.
class SlidingDoorsJewels : public JewellMechanism {
  public:
    vm::Ref<vm::GameObject> lightningBolt;
    vm::Ref<SlidingDoorSectionJewels> firstDoor, secondDoor, thirdDoor;

    void Awake() override;
    nlohmann::json MechanismState() const override;
    static void Reflect(vm::FieldList<SlidingDoorsJewels>& f);

  protected:
    void AllHeroesOnStones() override { Restart(true); }
    void NotAllHeroesOnStones() override { Restart(false); }

  private:
    void Restart(bool opening);
    vm::Sequence Move(bool opening);
    void ShowBolt(bool shown);
    vm::SequenceHandle doorsMove_;
};
