#pragma once
// A snowman's patrol: a straight walk, and a turn about at its end.
#include "enemies/enemy_state_behaviour.h"

namespace vm {
class Rigidbody;
}

/// Walks straight on at walking speed. The way is the one it faced on its first
/// visit and stays so for the life of the state, so a snowman that walks back
/// and forth has one walking state per way.
class SnowmanPatrolBehaviour : public EnemyStateBehaviour {
  public:
    vm::Vec3 curentPatrolDirection{0};
    vm::Ref<vm::Rigidbody> rb;
    vm::Ref<vm::GameObject> selfObject;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Turns to face the way it came; "isTouchObstackle" clears once it does.
class SnowmanRotation : public EnemyStateBehaviour {
  public:
    vm::Quat rotated{1, 0, 0, 0};
    vm::Ref<vm::GameObject> selfObject;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;

    static constexpr float kTurnFactor = 0.15f;
    static constexpr float kFacingDot = 0.999999f;
};
