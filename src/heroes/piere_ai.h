#pragma once
#include "heroes/common_hero_ai.h"

class PiereTheBlacksmith;

/// Piere's controller: the first button held swings the hammer (through the
/// attack state of his animator), the second held runs. Releasing the second
/// button ends a run whichever hero is active, so a run never outlives its finger.
class PiereAI : public CommonHeroAI {
  public:
    vm::Ref<PiereTheBlacksmith> piere;

    void Awake() override;
    void FirstActionButtonDown() override;
    void FirstActionButtonUp() override;
    void SecondActionButtonDown() override;
    void SecondActionButtonUp() override;
    void SetFirstActionDuration(float) override { NotImplemented("SetFirstActionDuration"); }
    void SetSecondActionDuration(float) override { NotImplemented("SetSecondActionDuration"); }

    static void Reflect(vm::FieldList<PiereAI>& f);
};
