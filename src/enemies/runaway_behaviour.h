#pragma once
#include "enemies/enemy_state_behaviour.h"
#include "platform/nav/nav_path.h"

class ThrowerAI;

/// A grenade thrower's flight, 20 units straight away from its target. With no
/// complete path there it reports "noPath" and stays where it is.
class RunawayBehaviour : public EnemyStateBehaviour {
  public:
    vm::NavMeshPath navMeshPath;
    vm::Ref<ThrowerAI> throwerAI;
    vm::Ref<vm::NavMeshAgent> navMeshAgent;
    float distanceToRunawayPoint = 0;

    void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
    void OnStateUpdate(vm::Animator& animator, const vm::StateInfo& state) override;
};
