/*
 * Spawns the missile on leaving the state, so it is aimed at the target's position at that moment;
 * entry only marks a snow mage as reloading.
 */
#include "enemies/ranged/cast_poison_behaviour.h"

#include "enemies/enemy_roster.h"
#include "enemies/projectiles/poison_missile.h"
#include "enemies/projectiles/snow_bomb.h"

VM_REGISTER_BEHAVIOUR(CastPoisonBehaviour, vm::StateMachineBehaviour)

void CastPoisonBehaviour::Reflect(vm::FieldList<CastPoisonBehaviour>& f) {
    f.Add("missilePrefab", &CastPoisonBehaviour::missilePrefab);
}

void CastPoisonBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    if (animator.GetComponent<SnowMage>()) animator.SetBool("isReloading", true);
}

void CastPoisonBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    vm::GameObject* missile = SpawnAtEnemy(animator, missilePrefab);
    vm::Vec3 target{0};
    // The spawn comes first, so without a target the missile exists but is given no direction.
    // Both kinds below take the target's world position.
    if (!missile || !TargetPosition(animator, target)) return;
    if (auto* bomb = missile->GetComponent<SnowBomb>()) {
        bomb->SetDirection(target);
    } else if (auto* poison = missile->GetComponent<PoisonMissile>()) {
        poison->SetDirection(target);
    }
}
