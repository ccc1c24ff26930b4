#pragma once
// The patrol loop of a PatrolAI (choose the next waypoint, turn toward it, walk
// to it) and the turn of states outside that loop.
#include "enemies/enemy_state_behaviour.h"

class PatrolAI;

/// Stops, picks the other waypoint and starts a new turn.
class SelectWaypoinState : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Turns toward the waypoint; the AI marks "isRotated" and sends the agent once aligned.
class PatrolRotatingBehaviour : public EnemyStateBehaviour {
  public:
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// Walks to the waypoint at walking speed.
class MovingToWaypoint : public EnemyStateBehaviour {
  public:
    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
};

/// The patrol's resting state; it has no work of its own.
class PatrolBehavior : public EnemyStateBehaviour {};

/// A turn outside the patrol loop.
class RotationBehaviour : public EnemyStateBehaviour {
  public:
    vm::Ref<vm::GameObject> self;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateExit(vm::Animator& animator, const vm::StateInfo& state) override;
};
