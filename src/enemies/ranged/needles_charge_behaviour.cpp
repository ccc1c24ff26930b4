#include "enemies/ranged/needles_charge_behaviour.h"

#include "enemies/projectiles/needles_charge.h"

VM_REGISTER_BEHAVIOUR(NeedlesChargeBehaviour, vm::StateMachineBehaviour)

void NeedlesChargeBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    // The charger is a child of the sorceress; she holds exactly one.
    auto* charger = animator.GetComponentInChildren<NeedlesCharge>();
    vm::Vec3 target{0};
    if (charger && TargetPosition(animator, target)) charger->Shoot(target);
}
