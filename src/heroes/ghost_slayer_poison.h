#pragma once
#include "heroes/antidote_poison.h"

/// Lets the hammer or the fireballs of the hero who drank it hurt ghosts.
class GhostSlayerPoison : public PotionPickup {
  public:
    static void Reflect(vm::FieldList<GhostSlayerPoison>&) {}

  protected:
    void ApplyTo(Hero& hero) override;
};
