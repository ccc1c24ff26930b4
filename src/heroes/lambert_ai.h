#pragma once
#include "heroes/common_hero_ai.h"

class LambertTheWizard;

/// Lamlin's controller: releasing the first button turns him invisible, the
/// second loads or unloads the fireball. A loaded fireball waits for a tap on the
/// world even while another hero is active, then he turns and shoots.
class LambertAI : public CommonHeroAI {
  public:
    vm::Ref<LambertTheWizard> lambert;

    void Start() override;
    void Update() override;
    void FirstActionButtonDown() override {}
    void FirstActionButtonUp() override;
    void SecondActionButtonDown() override {}
    void SecondActionButtonUp() override;
    void SetFirstActionDuration(float) override { NotImplemented("SetFirstActionDuration"); }
    void SetSecondActionDuration(float) override { NotImplemented("SetSecondActionDuration"); }

    static void Reflect(vm::FieldList<LambertAI>& f);
};
