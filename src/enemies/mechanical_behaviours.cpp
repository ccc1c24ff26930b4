/*
 * Small animator states for waiting, reloading and healing. Some only stop or resume the
 * navigation agent; the timed ones add up frame time and then report through an animator
 * parameter, isReloaded as a trigger or isReloading as a bool, which the controller can use to
 * change state.
 */
#include "enemies/mechanical_behaviours.h"

#include "enemies/common_ai.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(AttackReloadBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(WaitForHeroBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(WaitBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(ReloadingBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(WaitAndReload, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(HealBehaviour, vm::StateMachineBehaviour)

void AttackReloadBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    StopAgent(animator);
}

void AttackReloadBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    // Undoes the stop made on entry; without it the agent would stay halted after the attack.
    ResumeAgent(animator);
}

void WaitForHeroBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    // This state does not resume the agent on exit, so whatever follows has to do so before the
    // enemy can walk.
    StopAgent(animator);
}

void WaitBehaviour::Reflect(vm::FieldList<WaitBehaviour>& f) {
    f.Add("waitTime", &WaitBehaviour::waitTime);
    f.Add("timer", &WaitBehaviour::timer);
}

void WaitBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    timer += DeltaTime();
    if (timer < waitTime) return;
    // Starting again from 0 means the trigger fires once per waitTime while the state lasts, not
    // on every frame after it.
    timer = 0;
    animator.SetTrigger("isReloaded");
}

void ReloadingBehaviour::Reflect(vm::FieldList<ReloadingBehaviour>& f) {
    f.Add("reloadTime", &ReloadingBehaviour::reloadTime);
    f.Add("timer", &ReloadingBehaviour::timer);
}

void ReloadingBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    timer += DeltaTime();
    if (timer >= reloadTime) {
        animator.SetBool("isReloading", false);
        timer = 0;
    }
    // Called on every update, including the one that ends the reload.
    if (CommonAI* ai = AIOf(animator)) ai->FollowRotationForHero();
}

void WaitAndReload::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    // A new entry always begins a full reload, even if the last one was cut short.
    timer = 0;
    isReloading = true;
    animator.SetBool("isReloading", true);
    commonAI = AIOf(animator);
}

void WaitAndReload::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    // The flag ends the count after one reload, so the bool is cleared once per entry while the
    // call below goes on.
    if (isReloading) {
        timer += DeltaTime();
        if (timer >= kReloadTime) {
            isReloading = false;
            animator.SetBool("isReloading", false);
        }
    }
    if (CommonAI* ai = commonAI.Get()) ai->FollowRotationForHero();
}

void HealBehaviour::Reflect(vm::FieldList<HealBehaviour>& f) {
    f.Add("healPrefab", &HealBehaviour::healPrefab);
}

void HealBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    if (healPrefab)
        vm::Instantiate(healPrefab, animator.transform().position(), vm::Quat{1, 0, 0, 0});
}
