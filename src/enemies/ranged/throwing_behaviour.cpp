/*
 * Readies one throw on entry, then each frame turns the thrower and adds up time until the grenade
 * can leave.
 */
#include "enemies/ranged/throwing_behaviour.h"

#include "enemies/common_ai.h"
#include "enemies/thrower.h"

VM_REGISTER_BEHAVIOUR(ThrowingBehaviour, vm::StateMachineBehaviour)

void ThrowingBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    animator.SetBool("isDistanceAttacked", false);
    PlayCry(animator);
    StopAgent(animator);
    thrower = animator.GetComponent<Thrower>();
    isThrowned = false;
    timer = 0;
}

void ThrowingBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    if (CommonAI* ai = AIOf(animator)) ai->RotateToHero();
    timer += DeltaTime();
    if (timer <= kWindUp || isThrowned) return;
    vm::Vec3 target{0};
    Thrower* self = thrower.Get();
    // Without a target the throw stays pending and is tried again every frame until one is found
    // or the state ends.
    if (!self || !TargetPosition(animator, target)) return;
    self->ThrowGrenade(target);
    isThrowned = true;
}
