#pragma once
#include "enemies/enemy.h"

class CommanderAI;

/// A rat the rat commander calls up: it lands with a thud of earth, never drops
/// a gear, and leaves the commander's count when its body is gone.
class SummoningRat : public Enemy {
  public:
    vm::Prefab groundHitPrefab;
    vm::Ref<CommanderAI> commanderAI;
    /// Raised once, as the rat's object goes.
    vm::Event<> summoningRatDeath;

    /// The landing effect, left where the rat landed.
    void InstantiateGroundHit();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CheckGearAppearence() override {}

    static void Reflect(vm::FieldList<SummoningRat>& f);
};
