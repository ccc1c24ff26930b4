#pragma once
#include "enemies/enemy.h"

/// A bear summoned against the heroes: a checkpoint restore sends it away, and it
/// never drops a gear.
class SummoningBear : public Enemy {
  public:
    vm::Prefab appearPrefab;

    void Awake() override;
    void Start() override;
    void CheckGearAppearence() override {}

    static constexpr float kCheckpointDamage = 1000;
    static void Reflect(vm::FieldList<SummoningBear>& f);

  private:
    void OnCheckpointed() { DecreaseHealth(kCheckpointDamage); }
};
