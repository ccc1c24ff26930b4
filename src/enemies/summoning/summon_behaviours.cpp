/*
 * Animator states for the summoners and the summoned, which find the component they drive on the
 * animator's own object. The commander's states act on entry and clear the animator's "isHitted"
 * on exit, so a blow taken while one of them plays is cleared along with the one that led to it.
 * Those that stop the agent on entry resume it on exit. The rat's landing runs on a timer instead,
 * and the rabbits come on exit.
 */
#include "enemies/summoning/summon_behaviours.h"

#include "data/shared_types.h"
#include "enemies/common_ai.h"
#include "enemies/snow_sorceres.h"
#include "enemies/summoning/commander_ai.h"
#include "enemies/summoning_rat.h"
#include "heroes/debuff_controller.h"

VM_REGISTER_BEHAVIOUR(SummonBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(SphereSummoning, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(NovaBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(SummoningAppearBehaviour, vm::StateMachineBehaviour)
VM_REGISTER_BEHAVIOUR(SpawnRabbits, vm::StateMachineBehaviour)

void SummonBehaviour::Summon(vm::Animator& animator) {
    commanderObject = &animator.gameObject();
    commanderAI = animator.GetComponent<CommanderAI>();
    if (CommanderAI* commander = commanderAI.Get()) commander->SummonFromOpenStones();
}

void SummonBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    StopAgent(animator);
    Summon(animator);
}

void SummonBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    ResumeAgent(animator);
    animator.SetBool("isHitted", false);
}

void SphereSummoning::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    Summon(animator);
}

// Replaces the inherited exit, which would also resume the agent; this state never stopped it, so
// it only clears the flag.
void SphereSummoning::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    animator.SetBool("isHitted", false);
}

void NovaBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    if (auto* commander = animator.GetComponent<CommanderAI>()) commander->InstantiateNovaPrefab();
    StopAgent(animator);
    const CommonAI* ai = AIOf(animator);
    vm::GameObject* target = ai ? ai->targetedHero.Get() : nullptr;
    // The nova effect has already been created by now, so without a target or a debuff controller
    // it still shows but knocks nobody back.
    if (target && DebuffController::Instance)
        DebuffController::Instance->InstantiateDebuff(DebuffType::Knockback, target);
}

void NovaBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    ResumeAgent(animator);
    animator.SetBool("isHitted", false);
}

void SummoningAppearBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    auto* rat = animator.GetComponent<SummoningRat>();
    // Once isOnGround is set, this state object does nothing more, so the ground hit comes once.
    if (!rat || isOnGround) return;
    timer += DeltaTime();
    // With frames of 0.1 s the timer reads 0.1, 0.2, 0.3, and the rat lands on the third.
    if (timer < kLandingTime) return;
    rat->InstantiateGroundHit();
    isOnGround = true;
    timer = 0;
}

void SpawnRabbits::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    snowSorceres = animator.GetComponent<SnowSorceres>();
    if (SnowSorceres* sorceress = snowSorceres.Get()) sorceress->InstantiateRabbits();
}
