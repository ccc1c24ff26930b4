#pragma once
#include "heroes/common_hero_ai.h"

class LambertTheWizard;

/// Lamlin's controller: the first button's release turns him invisible, the
/// second's loads or unloads the fireball. Both actions, and his aiming, arrive
/// with Lamlin's own issue.
class LambertAI : public CommonHeroAI {
  public:
    vm::Ref<LambertTheWizard> lambert;

    void Start() override;
    void FirstActionButtonDown() override {}
    void FirstActionButtonUp() override {}
    void SecondActionButtonDown() override {}
    void SecondActionButtonUp() override {}
    void SetFirstActionDuration(float) override { NotImplemented("SetFirstActionDuration"); }
    void SetSecondActionDuration(float) override { NotImplemented("SetSecondActionDuration"); }

    static void Reflect(vm::FieldList<LambertAI>& f);
};
