/*
 * Keeps the wizard turning until he faces his target, then clears IsRotating.
 */
#include "heroes/lambert_rotation_behaviour.h"

#include "heroes/lambert_the_wizard.h"
#include "platform/anim/animator.h"

VM_REGISTER_BEHAVIOUR(LambertRotationBehaviour, vm::StateMachineBehaviour)

void LambertRotationBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    lambert = animator.GetComponent<LambertTheWizard>();
}

void LambertRotationBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    LambertTheWizard* l = lambert.Get();
    // isFacingToTarget also does the turning, so it must run every update.
    if (l && l->isFacingToTarget()) animator.SetBool("IsRotating", false);
}
