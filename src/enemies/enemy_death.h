#pragma once
#include "enemies/enemy_state_behaviour.h"

/// The death state: the body stops where it fell and no longer reacts to forces.
class EnemyDeath : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
};
