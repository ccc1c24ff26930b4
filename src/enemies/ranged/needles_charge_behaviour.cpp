/*
 * Looks up the charger as the state ends and passes it the target's position at that moment;
 * without a charger or a target nothing is fired.
 */
#include "enemies/ranged/needles_charge_behaviour.h"

#include "enemies/projectiles/needles_charge.h"
#include "enemies/snow_sorceres.h"

VM_REGISTER_BEHAVIOUR(NeedlesChargeBehaviour, vm::StateMachineBehaviour)

namespace {
NeedlesCharge* ChargerOf(const vm::Animator& animator) {
    const auto* sorceress = animator.GetComponent<SnowSorceres>();
    const vm::GameObject* charger = sorceress ? sorceress->GetNeedleCharger() : nullptr;
    // Only a missing link leads to the child search: a linked object that lacks `NeedlesCharge`
    // returns null at once.
    if (charger) return charger->GetComponent<NeedlesCharge>();
    // A caster without the sorceress's link holds its charger as a child.
    return animator.GetComponentInChildren<NeedlesCharge>();
}
}  // namespace

void NeedlesChargeBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    NeedlesCharge* charger = ChargerOf(animator);
    vm::Vec3 target{0};
    if (charger && TargetPosition(animator, target)) charger->Shoot(target);
}
