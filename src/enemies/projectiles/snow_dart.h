#pragma once
#include "enemies/projectiles/straight_projectile.h"

/// The snow thrower's dart: it freezes and hurts every hero it passes through.
class SnowDart : public StraightProjectile {
  public:
    /// Also turns the dart to point where it flies.
    void SetDirection(vm::Vec3 direction) override;

  protected:
    void OnHeroHit(Hero& hero) override;
};
