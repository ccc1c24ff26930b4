#pragma once
// The walled enemy arena with portals, the waves that use them and columns that
// close them, for summoners run through the real loop. Bad summoning content
// lives in tests/fixtures/summoning.

#include <algorithm>
#include <string>

#include "core/checkpoint_manager.h"
#include "enemies/summoning/i_summoning_stone_blocker.h"
#include "enemies/summoning/summon_trigger.h"
#include "enemies/summoning/summoning_controller.h"
#include "enemies/summoning/summoning_stone.h"
#include "enemies/traps/hazard_arena.h"
#include "platform/physics/box_collider.h"

/// A column for the tests: anything that says it closes a portal.
class SummoningTestColumn : public vm::Component, public ISummoningStoneBlocker {
  public:
    static void Reflect(vm::FieldList<SummoningTestColumn>&) {}
};

namespace vm::test {

class SummoningArenaTest : public HazardArenaTest {
  protected:
    void SetUp() override { SetUpWith({"enemies", "hazards", "summoning"}); }

    /// A portal that summons `creature` (a kind of Prefabs/Enemies).
    SummoningStone* Stone(Vec3 at, const std::string& creature) {
        auto* stone = PutWith<SummoningStone>("Prefabs/Enemies/Summoning/SummoningStone", at);
        if (stone) stone->creaturePrefab = Prefab{"Prefabs/Enemies/" + creature};
        return stone;
    }
    /// A column standing at a point (a solid block with a body, as a pushed one has).
    GameObject* Column(Vec3 at) {
        GameObject* column = CreateGameObject("Column");
        column->transform().SetPosition(at);
        column->AddComponent<BoxCollider>()->size = Vec3{1, 2, 1};
        auto* body = column->AddComponent<Rigidbody>();
        body->isKinematic = true;
        column->AddComponent<SummoningTestColumn>();
        return column;
    }
    /// A wave of `count` creatures, one every `every` seconds, with the volume
    /// that starts it at `at`. Made after the portals, which it lists on creation.
    SummonTrigger* Wave(Vec3 at, int count, float every) {
        GameObject* root = Put("Prefabs/Enemies/Summoning/SummoningWave", at);
        auto* trigger = root ? root->GetComponentInChildren<SummonTrigger>() : nullptr;
        SummoningController* wave = trigger ? trigger->controller.Get() : nullptr;
        if (!wave) return nullptr;
        wave->SetSpawnQuantity(count);
        wave->SetSpawnDeltaTime(every);
        engine->Step();
        return trigger;
    }
    template <class T>
    static int Count() {
        return static_cast<int>(FindObjectsOfType<T>().size());
    }
    void SaveCheckpoint() { CheckpointManager::Instance->SaveCheckpointInformation(); }
    void RestoreCheckpoint() { CheckpointManager::Instance->LoadCheckpointInformation(); }
};

}  // namespace vm::test
