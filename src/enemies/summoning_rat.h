#pragma once
#include "enemies/enemy.h"

/// A rat the rat commander calls up; it never drops a gear.
class SummoningRat : public Enemy {
  public:
    void Awake() override;
    void CheckGearAppearence() override {}
};
