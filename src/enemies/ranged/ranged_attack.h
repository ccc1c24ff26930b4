#pragma once
#include "enemies/enemy_state_behaviour.h"
#include "platform/core/math.h"
#include "platform/scene/template_library.h"

/// What the states that fire share: the enemy's target and a spawn at its feet.
class RangedAttack : public EnemyStateBehaviour {
  protected:
    /// Where the enemy's target stands; false when it has none.
    static bool TargetPosition(const vm::Animator& animator, vm::Vec3& position);
    /// Plays the enemy's own audio source (its cry as it fires).
    static void PlayCry(const vm::Animator& animator);
    /// A copy of `prefab` at the enemy's position, unturned.
    static vm::GameObject* SpawnAtEnemy(const vm::Animator& animator, const vm::Prefab& prefab);

    /// The wind-up before the shot leaves: a visit shorter than this fires nothing.
    static constexpr float kWindUp = 0.2f;
};
