/*
 * Gives the firing states their shared steps. The target is read afresh from the enemy's AI on
 * each call, so a state always aims at the current hero and position.
 */
#include "enemies/ranged/ranged_attack.h"

#include "enemies/common_ai.h"
#include "enemies/projectiles/projectile_contact.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

bool RangedAttack::TargetPosition(const vm::Animator& animator, vm::Vec3& position) {
    const CommonAI* ai = AIOf(animator);
    const vm::GameObject* target = ai ? ai->targetedHero.Get() : nullptr;
    // `position` is left untouched here, so callers must test the result before they use it.
    if (!target) return false;
    position = target->transform().position();
    return true;
}

void RangedAttack::PlayCry(const vm::Animator& animator) {
    if (vm::AudioSource* source = animator.GetComponent<vm::AudioSource>()) source->Play();
}

vm::GameObject* RangedAttack::SpawnAtEnemy(const vm::Animator& animator, const vm::Prefab& prefab) {
    return ProjectileContact::SpawnMissile(prefab, animator.transform().position());
}
