/*
 * An enemy that creates an effect where it appears and, on the checkpoint event, takes a fixed
 * amount of damage through its normal health path.
 */
#include "enemies/summoning_bear.h"

#include "core/checkpoint_manager.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SummoningBear, Enemy)

void SummoningBear::Reflect(vm::FieldList<SummoningBear>& f) {
    f.Add("appearPrefab", &SummoningBear::appearPrefab);
}

void SummoningBear::Awake() {
    Enemy::Awake();
    // Set after the base Awake, so these numbers are the last ones written there.
    SetNumbers({200, 50, 4, 6.5f});
    if (appearPrefab) vm::Instantiate(appearPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
}

void SummoningBear::Start() {
    Enemy::Start();
    if (CheckpointManager* checkpoints = CheckpointManager::Instance)
        checkpoints->checkpointed.AddListener(this, &SummoningBear::OnCheckpointed);
}
