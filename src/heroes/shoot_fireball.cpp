/*
 * Shoots once per entry into the state, looking the wizard up afresh; without him on the object
 * nothing happens.
 */
#include "heroes/shoot_fireball.h"

#include "heroes/lambert_the_wizard.h"
#include "platform/anim/animator.h"

VM_REGISTER_BEHAVIOUR(ShootFireball, vm::StateMachineBehaviour)

void ShootFireball::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    lambert = animator.GetComponent<LambertTheWizard>();
    if (LambertTheWizard* l = lambert.Get()) l->ShootFireball();
}
