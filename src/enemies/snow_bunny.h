#pragma once
#include "enemies/enemy.h"

/// A bunny the snow sorceress calls up; its summoner counts its death.
class SnowBunny : public Enemy {
  public:
    vm::Prefab spawnPrefab;
    vm::Event<> bunnyDeath;

    void Awake() override;
    void Start() override;
    /// Tells its summoner first, then dies as every enemy does.
    void Death() override;

    static void Reflect(vm::FieldList<SnowBunny>& f);
};
