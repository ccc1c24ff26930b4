#pragma once
#include "enemies/enemy.h"

/// A heavy golem that crumbles at once on the deadly layer.
class StoneGolem : public Enemy {
  public:
    void Awake() override;
    void OnCollisionEnter(const vm::Collision& collision) override;

    static constexpr int kDeadlyLayer = 15;
};
