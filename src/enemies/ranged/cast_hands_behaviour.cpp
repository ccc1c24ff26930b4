/*
 * Asks the lich, once per entry, for arms at a point measured along the hero's own facing, not
 * along the line from the lich.
 */
#include "enemies/ranged/cast_hands_behaviour.h"

#include "enemies/common_ai.h"
#include "enemies/ghost_lich.h"
#include "platform/core/transform.h"

VM_REGISTER_BEHAVIOUR(CastHandsBehaviour, vm::StateMachineBehaviour)

void CastHandsBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    animator.SetBool("isDistanceAttacked", false);
    commonAI = AIOf(animator);
    heroObject = commonAI ? commonAI->targetedHero : vm::Ref<vm::GameObject>{};
    const vm::GameObject* hero = heroObject.Get();
    auto* lich = animator.GetComponent<GhostLich>();
    if (!hero || !lich) return;
    // A hero at (2, 0, 5) facing +Z gets the arms at (2, 0, 8).
    lich->InstantiateArms(hero->transform().position() + hero->transform().forward() * kArmsAhead);
}
