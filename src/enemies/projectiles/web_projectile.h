#pragma once
#include "enemies/projectiles/straight_projectile.h"

/// The mighty spider's web: it hurts every hero it passes through and ties up
/// their actions for `blockTime`, both of them or only one.
class WebProjectile : public StraightProjectile {
  public:
    bool isFullBlockedProjectile = false;
    float blockTime = 0;

    static void Reflect(vm::FieldList<WebProjectile>& f);

  protected:
    void OnHeroHit(Hero& hero) override;
};
