#pragma once
#include "enemies/projectiles/straight_projectile.h"
#include "platform/scene/template_library.h"

/// The wraith mage's bolt: it bursts on the first hero it meets.
class WraithProjectile : public StraightProjectile {
  public:
    vm::Prefab exploisonPrefab;

    static void Reflect(vm::FieldList<WraithProjectile>& f);

  protected:
    void OnHeroHit(Hero& hero) override;
};
