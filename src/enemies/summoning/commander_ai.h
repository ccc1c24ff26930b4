#pragma once
#include <vector>

#include "enemies/patrol_ai.h"
#include "platform/scene/template_library.h"

class SummoningStone;

/// The rat commander's senses. Every blow it takes is reported to its
/// controller ("isHitted"), which answers by calling a rat from every open
/// portal or by a nova that throws heroes back; it keeps count of its rats
/// ("SummonedRatsQuantity") until their bodies are gone.
class CommanderAI : public PatrolAI {
  public:
    vm::Prefab summonPrefab, novaPrefab;
    std::vector<vm::Ref<SummoningStone>> summoningStones;
    int totallRatsQuantity = 0;
    bool isHitted = false;

    const std::vector<vm::Ref<SummoningStone>>& GetSummoningStones() const {
        return summoningStones;
    }
    void IncreaseRatsQuantity();
    void DecreaseRatsQuantity();
    void InstantiateSummonPrefab();
    void InstantiateNovaPrefab();
    /// A rat from every portal that no column blocks, each counted.
    void SummonFromOpenStones();

    void Start() override;
    static void Reflect(vm::FieldList<CommanderAI>& f);

  private:
    void Hitted();
    void SetRatsQuantity();
    void PlayEffect(const vm::Prefab& effect);
};
