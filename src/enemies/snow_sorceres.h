#pragma once
#include <vector>

#include "enemies/common_ai.h"
#include "enemies/enemy.h"

/// The snow sorceress: she calls a bunny at each of her spawn points, keeps
/// count of those alive ("BunniesLeft"), fires fans of icy needles from her
/// charger and sees the invisible.
class SnowSorceres : public Enemy {
  public:
    std::vector<vm::Ref<vm::GameObject>> spawnPoints;
    vm::Ref<vm::GameObject> needleCharger;
    vm::Prefab rabbitPrefab;
    vm::Ref<vm::GameObject> rabbitObject;
    int totalRabbits = 0;

    void InstantiateRabbits();
    void BunnyDeath();
    vm::GameObject* GetNeedleCharger() const { return needleCharger.Get(); }

    void Awake() override;
    static void Reflect(vm::FieldList<SnowSorceres>& f);

  private:
    void SetBunniesLeft();
};

/// The sorceress's senses: those of every enemy.
class SnowSorceresAI : public CommonAI {};
