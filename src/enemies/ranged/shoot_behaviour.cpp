/*
 * Readies one shot on entry, then each frame turns the shooter and adds up time until the wind-up
 * is over and the shot can leave.
 */
#include "enemies/ranged/shoot_behaviour.h"

#include "enemies/shooter.h"
#include "enemies/shooter_ai.h"

VM_REGISTER_BEHAVIOUR(ShootBehaviour, vm::StateMachineBehaviour)

void ShootBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    PlayCry(animator);
    Begin(animator);
}

void ShootBehaviour::Begin(vm::Animator& animator) {
    StopAgent(animator);
    shooter = animator.GetComponent<Shooter>();
    isThrowned = false;
    timer = 0;
}

void ShootBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    if (auto* ai = animator.GetComponent<ShooterAI>()) ai->RotateToHero();
    timer += DeltaTime();
    if (timer <= WindUp() || isThrowned) return;
    vm::Vec3 target{0};
    Shooter* self = shooter.Get();
    // A missing target does not use up the shot: `isThrowned` stays false and the next frame tries
    // again, so a target found at 0.5 s is shot at then.
    if (!self || !TargetPosition(animator, target)) return;
    self->Shoot(target);
    isThrowned = true;
}
