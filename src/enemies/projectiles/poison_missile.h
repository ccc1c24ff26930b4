#pragma once
#include "enemies/projectiles/enemy_missile.h"
#include "platform/core/math.h"
#include "platform/scene/template_library.h"

/// A caster's poison missile. It covers the way from its spawn point to the aimed
/// point in 1/`speed` seconds whatever that way's length, and keeps going; it
/// poisons the first hero it meets and bursts at the hero's feet.
class PoisonMissile : public EnemyMissile {
  public:
    float speed = 1;
    vm::Prefab exploisonPrefab;
    /// From the spawn point to the aimed point, not normalised.
    vm::Vec3 direction{0};

    void SetDirection(vm::Vec3 targetPoint);

    void FixedUpdate() override;
    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<PoisonMissile>& f);
};
