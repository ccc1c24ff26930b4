/*
 * Drives the patrol from animator states, each doing its part on entry, update or exit.
 * SelectWaypoinState halts the agent and swaps the waypoint, PatrolRotatingBehaviour turns the
 * enemy, and MovingToWaypoint sends it off. The states share no data directly: they meet through
 * the AI, the agent and the "isRotated" flag.
 */
#include "enemies/patrol_behaviours.h"

#include "enemies/enemy.h"
#include "enemies/patrol_ai.h"

VM_REGISTER_BEHAVIOUR(SelectWaypoinState, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(PatrolRotatingBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(MovingToWaypoint, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(PatrolBehavior, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(RotationBehaviour, vm::StateMachineBehaviour)

void SelectWaypoinState::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    StopAgent(animator);
    if (auto* patrol = animator.GetComponent<PatrolAI>()) patrol->SetNextPoint();
    // Cleared so that the flag left by the previous turn cannot pass for the end of the new one.
    animator.SetBool("isRotated", false);
}

void PatrolRotatingBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    if (CommonAI* ai = AIOf(animator)) ai->RotateTo();
}

void PatrolRotatingBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    ResumeAgent(animator);
}

void MovingToWaypoint::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    if (const CommonAI* ai = AIOf(animator)) {
        if (vm::NavMeshAgent* agent = Agent(animator)) agent->SetDestination(ai->destinationPoint);
    }
    // Speed and destination are set before the agent resumes, so it does not set off with the old
    // ones.
    if (const Enemy* enemy = EnemyOf(animator)) SetSpeed(animator, enemy->GetWalkSpeed());
    ResumeAgent(animator);
}

void RotationBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    self = &animator.gameObject();
}

void RotationBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    if (CommonAI* ai = AIOf(animator)) ai->RotateTo();
}

void RotationBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    animator.SetBool("isRotated", false);
}
