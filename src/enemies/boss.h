#pragma once
#include "enemies/shooter.h"

/// The last level's master: a shooter of great health.
class Boss : public Shooter {
  public:
    void Awake() override;
};
