/*
 * On entry looks up the controller and the hero, then on each update hands the controller's
 * current direction to the hero's own movement; if either is missing, the update does nothing.
 */
#include "heroes/movement_behaviour.h"

#include "heroes/common_hero_ai.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

VM_REGISTER_BEHAVIOUR(MovementBehaviour, vm::StateMachineBehaviour)

void MovementBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    heroAI = animator.GetComponent<CommonHeroAI>();
    hero = animator.GetComponent<Hero>();
}

void MovementBehaviour::OnStateUpdate(vm::Animator&, const vm::StateInfo&) {
    CommonHeroAI* ai = heroAI.Get();
    Hero* h = hero.Get();
    if (!ai || !h) return;
    const vm::Vec3 d = ai->GetMoveDirection();
    h->HeroMove({d.x, d.y});
}
