#pragma once
#include "enemies/enemy_state_behaviour.h"

/// Walks back to the post once the hero is lost.
class ReturningBackBehaviour : public EnemyStateBehaviour {
  public:
    vm::Ref<CommonAI> commonAI;
    vm::Ref<Enemy> enemy;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};
