/*
 * Sets the agent to walking pace on entry, then keeps its destination on the post for as long as
 * the state lasts.
 */
#include "enemies/returning_back_behaviour.h"

#include "enemies/common_ai.h"
#include "enemies/enemy.h"

VM_REGISTER_BEHAVIOUR(ReturningBackBehaviour, vm::StateMachineBehaviour)

void ReturningBackBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    commonAI = AIOf(animator);
    enemy = EnemyOf(animator);
    ResumeAgent(animator);
    if (const Enemy* self = enemy.Get()) SetSpeed(animator, self->GetWalkSpeed());
}

void ReturningBackBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    CommonAI* ai = commonAI.Get();
    const vm::NavMeshAgent* agent = Agent(animator);
    if (!ai || !agent) return;
    // The comparison spares the agent a repeated order, yet sends it back if its destination was
    // changed.
    if (agent->destination() != ai->GetInitialPosition()) ai->ReturnToInitialPosition();
}
