/*
 * Throws one bomb on entry, then adds up frame time and sets "Reloaded" each time a second has
 * passed in the state.
 */
#include "enemies/ranged/blue_shot_behaviour.h"

#include "enemies/projectiles/snow_bomb.h"

VM_REGISTER_BEHAVIOUR(BlueShotBehaviour, vm::StateMachineBehaviour)

void BlueShotBehaviour::Reflect(vm::FieldList<BlueShotBehaviour>& f) {
    f.Add("bombPrefab", &BlueShotBehaviour::bombPrefab);
}

void BlueShotBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    vm::GameObject* bomb = SpawnAtEnemy(animator, bombPrefab);
    vm::Vec3 target{0};
    auto* flight = bomb ? bomb->GetComponent<SnowBomb>() : nullptr;
    // The bomb is handed the target's world position, not an offset from the enemy; with no target
    // it is spawned but gets no direction.
    if (flight && TargetPosition(animator, target)) flight->SetDirection(target);
    animator.SetBool("isDistanceAttacked", false);
}

void BlueShotBehaviour::OnStateUpdate(vm::Animator& animator, const vm::StateInfo&) {
    timer += DeltaTime();
    if (timer < kReloadTime) return;
    timer = 0;
    animator.SetTrigger("Reloaded");
}
