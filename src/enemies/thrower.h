#pragma once
#include "enemies/enemy.h"

/// The grenade thrower: throws from afar and flees when a hero comes near.
class Thrower : public Enemy {
  public:
    /// How high its grenades rise above the straight line to the target.
    float maxGrenadeHeight = 0;

    void Awake() override;
    static void Reflect(vm::FieldList<Thrower>& f);
};
