#pragma once
// Gates and fences whose leaves swing on hinges under physics once released:
// by a pressure tile, a question mark or a lock. The hinge limits, springs and
// motors of the leaves come from their templates.

#include "mechanisms/i_lock_connected.h"
#include "mechanisms/i_mechanism_state.h"
#include "mechanisms/i_tile_connected.h"
#include "mechanisms/mechanism_support.h"
#include "mechanisms/question_driven.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

/// Says how far the leaves have turned toward the end of their hinge travel.
nlohmann::json LeavesState(const HingedLeaves& leaves);

/// Leaves released while a hero holds the tile and frozen where they are when it
/// is left, until it is pressed again.
class HingeDoorTileConnected : public vm::Component, public ITileConnected, public IMechanismState {
  public:
    HingedLeaves fencesRB;

    void Awake() override { CheckLeaves(*this, "fencesRB", fencesRB); }
    void HeroOnButton() override;
    void HeroNotOnButton() override { SetKinematic(fencesRB, true); }
    nlohmann::json MechanismState() const override { return LeavesState(fencesRB); }
    static void Reflect(vm::FieldList<HingeDoorTileConnected>& f) {
        f.Add("fencesRB", &HingeDoorTileConnected::fencesRB);
    }
};

/// A door whose own leaf is released, for good, by its question mark.
class QuestionHingeDoor : public vm::Component, public QuestionDriven, public IMechanismState {
  public:
    void Awake() override;
    nlohmann::json MechanismState() const override { return LeavesState(self_); }
    static void Reflect(vm::FieldList<QuestionHingeDoor>& f) {
        f.Add<QuestionColorField>("color", &QuestionHingeDoor::color);
    }

  protected:
    void OnQuestionTaken() override { SetKinematic(self_, false); }

  private:
    HingedLeaves self_;
};

/// An iron fence its lock releases, for good.
class IronFence : public vm::Component, public ILockConnected, public IMechanismState {
  public:
    HingedLeaves fencesRB;

    void Awake() override { CheckLeaves(*this, "fencesRB", fencesRB); }
    void Unlocked() override { SetKinematic(fencesRB, false); }
    nlohmann::json MechanismState() const override { return LeavesState(fencesRB); }
    static void Reflect(vm::FieldList<IronFence>& f) { f.Add("fencesRB", &IronFence::fencesRB); }
};
