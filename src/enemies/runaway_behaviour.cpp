/*
 * Picks the flight point on entry and commits the agent to it only if the whole way can be walked.
 * Each later frame reports the distance left to the animator, even when no path was found.
 */
#include "enemies/runaway_behaviour.h"

#include "enemies/enemy.h"
#include "enemies/thrower_ai.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(RunawayBehaviour, vm::StateMachineBehaviour)

void RunawayBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    // Cleared first, so a failure on an earlier visit does not carry over into this one.
    animator.SetBool("noPath", false);
    navMeshAgent = Agent(animator);
    throwerAI = animator.GetComponent<ThrowerAI>();
    navMeshPath = vm::NavMeshPath{};
    ThrowerAI* ai = throwerAI.Get();
    vm::NavMeshAgent* agent = navMeshAgent.Get();
    if (!ai || !agent) return;
    ai->SetRunawayPoint();
    agent->CalculatePath(ai->runawayPoint, navMeshPath);
    // A partial path counts as none; the agent then gets no new destination or speed.
    if (navMeshPath.status != vm::NavMeshPathStatus::PathComplete) {
        animator.SetBool("noPath", true);
        return;
    }
    agent->isStopped = false;
    agent->SetDestination(ai->runawayPoint);
    if (const Enemy* enemy = EnemyOf(animator)) agent->speed = enemy->GetRunSpeed();
}

void RunawayBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    const ThrowerAI* ai = throwerAI.Get();
    if (!ai) return;
    // This is the straight line, not the length of the path: from (0, 0, 0) to (12, 0, 16) it is
    // 20 however the way bends.
    distanceToRunawayPoint = glm::distance(animator.transform().position(), ai->runawayPoint);
    animator.SetFloat("distanceToRunawayPoint", distanceToRunawayPoint);
}
