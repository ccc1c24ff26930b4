#pragma once
#include "heroes/common_hero_ai.h"

class AlienorTheMessenger;

/// Nora's controller: releasing the first button jumps (through the jump state of
/// her animator), releasing the second accelerates. The presses do nothing.
class AlieonorAI : public CommonHeroAI {
  public:
    vm::Ref<AlienorTheMessenger> alienor;

    void Start() override;
    void FirstActionButtonDown() override {}
    void FirstActionButtonUp() override;
    void SecondActionButtonDown() override {}
    void SecondActionButtonUp() override;
    void SetFirstActionDuration(float) override { NotImplemented("SetFirstActionDuration"); }
    void SetSecondActionDuration(float) override { NotImplemented("SetSecondActionDuration"); }

    static void Reflect(vm::FieldList<AlieonorAI>& f);

  protected:
    /// A fallen Nora counts as landed, so no jump state waits for a landing.
    void HeroesDeath() override;
};
