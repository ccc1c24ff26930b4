#include "heroes/jump_behaviour.h"

#include "heroes/alienor_the_messenger.h"
#include "heroes/common_hero_ai.h"
#include "platform/anim/animator.h"

VM_REGISTER_BEHAVIOUR(JumpBehaviour, vm::StateMachineBehaviour)

void JumpBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    alienor = animator.GetComponent<AlienorTheMessenger>();
    AlienorTheMessenger* nora = alienor.Get();
    if (!nora) return;
    const CommonHeroAI* ai = animator.GetComponent<CommonHeroAI>();
    const vm::Vec3 d = ai ? ai->GetMoveDirection() : vm::Vec3{0};
    nora->Jump({d.x, d.y});
}

void JumpBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    AlienorTheMessenger* nora = alienor.Get();
    if (nora && nora->IsOnGround()) animator.SetBool("IsOnGround", true);
}
