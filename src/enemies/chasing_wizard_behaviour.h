#pragma once
#include "enemies/enemy_state_behaviour.h"

class LambertTheWizard;

/// After a fireball hit: run after the wizard, counting the time in
/// "wizardChaseTime" (it jumps past 11 s once he turns invisible or is gone).
/// Shooters and throwers also report their distance to him in "attackDistance".
class ChasingWizardBehaviour : public EnemyStateBehaviour {
  public:
    vm::Ref<vm::GameObject> wizardObject;
    vm::Ref<LambertTheWizard> lambert;
    vm::Ref<CommonAI> commonAI;
    float timer = 0;
    bool isEnemyDistanceAttacker = false;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;

    /// Past any chase limit a controller may set.
    static constexpr float kGiveUpTime = 11;
};
