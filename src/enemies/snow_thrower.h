#pragma once
#include "enemies/healable.h"
#include "enemies/shooter.h"

/// A snowball shooter that the goblin shaman heals when it is half beaten.
class SnowThrower : public Healable<Shooter> {
  public:
    void Awake() override;
    static void Reflect(vm::FieldList<SnowThrower>& f);
};
