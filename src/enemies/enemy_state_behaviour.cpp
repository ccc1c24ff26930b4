/*
 * Lets animator states reach the enemy's components and steer its agent, looking each one up on
 * every call.
 */
#include "enemies/enemy_state_behaviour.h"

#include "enemies/common_ai.h"
#include "enemies/enemy.h"
#include "platform/core/time.h"

Enemy* EnemyStateBehaviour::EnemyOf(const vm::Animator& animator) {
    return animator.GetComponent<Enemy>();
}

CommonAI* EnemyStateBehaviour::AIOf(const vm::Animator& animator) {
    return animator.GetComponent<CommonAI>();
}

float EnemyStateBehaviour::DeltaTime() {
    return vm::Time::deltaTime();
}

void EnemyStateBehaviour::Follow(const vm::Animator& animator, vm::Vec3 point) {
    vm::NavMeshAgent* agent = Agent(animator);
    if (!agent) return;
    // A target 0.15 from the current destination keeps the old path; one 0.25 away, or no path,
    // plans anew.
    if (!agent->hasPath() || glm::distance(agent->destination(), point) > kReplanDistance)
        agent->SetDestination(point);
}
