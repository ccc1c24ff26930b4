#pragma once
#include "enemies/projectiles/enemy_missile.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

class Hero;

/// A shot that flies straight on at `speed` every frame: the spider's web, the
/// snow dart and the wraith's bolt. It ends when no camera sees it any more,
/// on a wall, or after `maxLifetime` seconds, so a shot fired along an endless
/// corridor still ends.
class StraightProjectile : public EnemyMissile {
  public:
    float projectileDamage = 0;
    vm::Vec3 projectileDirection{0, 0, 1};
    float speed = 10;

    /// Normalises the way to fly; a zero way keeps the old direction.
    virtual void SetDirection(vm::Vec3 direction);
    void SetDamage(float damage) { projectileDamage = damage; }

    void Update() override;
    void OnTriggerEnter(vm::Collider& other) override;
    void OnBecameInvisible() override;

    static void Reflect(vm::FieldList<StraightProjectile>& f);

  protected:
    /// A hero entered the shot; each kind decides what it does to the hero.
    virtual void OnHeroHit(Hero& hero) = 0;
};
