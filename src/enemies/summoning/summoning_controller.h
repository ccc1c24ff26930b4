#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

class SummoningStone;

/// One timed wave of creatures: once started, every `spawnDeltaTime` seconds a
/// creature comes out of a portal picked at random, until `spawnQuantity` have
/// come; then the portals go dark. A checkpoint restore stops the wave and makes
/// it whole again for the next start.
class SummoningController : public vm::Component {
  public:
    // ---- configuration (refused at load: no creatures or no time between them)
    int spawnQuantity = 1;
    float spawnDeltaTime = 1;

    // ---- state
    std::vector<vm::Ref<SummoningStone>> summoningStones;
    float timer = 0;
    int initialSpawnQuantity = 0;

    /// Starts the wave; a wave already under way goes on as it is, and a level
    /// without portals has nowhere to summon from (reported, nothing starts).
    void StartAttackWave();
    void Checkpointed();
    bool IsWaveRunning() const { return running_; }
    int GetSpawnQuantity() const { return spawnQuantity; }
    void SetSpawnQuantity(int value);
    float GetSpawnDeltaTime() const { return spawnDeltaTime; }
    void SetSpawnDeltaTime(float value);

    void Awake() override;
    void Start() override;

    static void Reflect(vm::FieldList<SummoningController>& f);

  private:
    vm::Sequence Wave();
    void SummonFromRandomStone();
    void CloseThePortals();
    vm::SequenceHandle wave_;
    bool running_ = false;
};
