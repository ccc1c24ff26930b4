/*
 * Hurts a hero on first contact and then by a timer, which all held heroes share. Each physics
 * step clears `stepCounted_`, and the first stay call from a hero's collider adds that step's
 * time. The arms end through `DestroyArms`, with poison only when a hero is passed.
 */
#include "enemies/skeleton_arms.h"

#include "heroes/debuff_controller.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(SkeletonArms, vm::Component)

void SkeletonArms::DestroyArms(vm::GameObject* hero) {
    if (spawnPrefab) vm::Instantiate(spawnPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    if (hero && DebuffController::Instance)
        DebuffController::Instance->InstantiateDebuff(DebuffType::Poison, hero);
    vm::Destroy(&gameObject());
}

void SkeletonArms::DestroyArms() {
    DestroyArms(nullptr);
}

void SkeletonArms::Start() {
    if (spawnPrefab) vm::Instantiate(spawnPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    animator = vm::Ref<vm::Animator>(GetComponentInChildren<vm::Animator>());
}

Hero* SkeletonArms::HeroOf(const vm::Collider& other) {
    return other.GetComponentInParent<Hero>();
}

void SkeletonArms::FixedUpdate() {
    stepCounted_ = false;
}

void SkeletonArms::OnTriggerEnter(vm::Collider& other) {
    Hero* hero = HeroOf(other);
    if (!hero) return;
    // Asked before `Enter`, so a second collider of a hero already held is recorded without
    // causing a second grab.
    const bool first = !held_.Holds(*hero);
    held_.Enter(*hero);
    if (first) Grab(*hero);
}

void SkeletonArms::OnTriggerStay(vm::Collider& other) {
    Hero* hero = HeroOf(other);
    if (!hero || stepCounted_) return;
    // Stay calls come per collider: with four of them in a step of 0.02 s, the timer must grow by
    // 0.02 and not by 0.08.
    stepCounted_ = true;
    timer += vm::Time::fixedDeltaTime();
    if (timer >= kGrabInterval) Grab(*hero);
}

void SkeletonArms::OnTriggerExit(vm::Collider& other) {
    Hero* hero = HeroOf(other);
    // The timer is cleared only when `Leave` returns true, so a collider leaving does not by
    // itself restart the wait.
    if (hero && held_.Leave(*hero)) timer = 0;
}

void SkeletonArms::Grab(Hero& hero) {
    hero.DecreaseHealth(power);
    if (vm::Animator* controller = animator.Get()) controller->SetTrigger("isAttacking");
    // A grab on entry restarts the interval as well, so the next timed one comes a full 1.5 s
    // later.
    timer = 0;
}
