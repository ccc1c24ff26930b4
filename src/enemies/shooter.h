#pragma once
#include "enemies/enemy.h"

/// An enemy that strikes from afar: `spitPower` is the damage of its missile.
class Shooter : public Enemy {
  public:
    vm::Prefab projectilePrefab;
    /// The muzzle.
    vm::Ref<vm::GameObject> projectileLocation;
    float spitPower = 0;

    /// Fires one projectile at a world point: a web aims in three dimensions,
    /// a dart or a bolt flies level at muzzle height.
    void Shoot(vm::Vec3 target);

    void Awake() override;
    static void Reflect(vm::FieldList<Shooter>& f);
};

class MightySpider : public Shooter {
  public:
    void Awake() override;
};

class WraithMage : public Shooter {
  public:
    void Awake() override;
};
