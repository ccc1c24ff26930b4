#pragma once
#include "enemies/projectiles/enemy_missile.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/scene/template_library.h"

/// A turret's bolt: it flies straight on and bursts on whatever it meets,
/// hurting a hero. One that meets nothing ends after `maxLifetime` seconds.
class TrapProjectile : public EnemyMissile {
  public:
    float speed = 8;
    float damage = 10;
    vm::Prefab exploisonPrefab;
    vm::Vec3 direction{0, 0, 1};

    void SetDirection(vm::Vec3 newDirection);

    float GetSpeed() const { return speed; }
    void SetSpeed(float value);

    void FixedUpdate() override;
    void OnTriggerEnter(vm::Collider& other) override;

    static void Reflect(vm::FieldList<TrapProjectile>& f);
};
