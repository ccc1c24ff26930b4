#pragma once
#include "enemies/enemy_state_behaviour.h"

/// The chase: at running speed toward the target (a summoned bear toward the
/// hero who set its summoning off).
class ChaseBehaviour : public EnemyStateBehaviour {
  public:
    vm::Ref<CommonAI> commonAI;
    bool isSummonedBear = false;
    vm::Vec3 heroPosition{0};

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

  private:
    /// False when there is nothing to run to (the target left the level).
    bool FindDestination(vm::Vec3& out) const;
};
