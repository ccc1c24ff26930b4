/*
 * An enemy tied to the commander's count: Start connects its death event to the commander's
 * decrease, and OnDestroy raises it. The matching increase is made by the commander when a stone
 * returns a creature.
 */
#include "enemies/summoning_rat.h"

#include "enemies/summoning/commander_ai.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SummoningRat, Enemy)

void SummoningRat::Reflect(vm::FieldList<SummoningRat>& f) {
    f.Add("groundHitPrefab", &SummoningRat::groundHitPrefab);
}

void SummoningRat::Awake() {
    Enemy::Awake();
    SetNumbers({50, 7, 1, 7});
}

void SummoningRat::Start() {
    Enemy::Start();
    commanderAI = vm::FindObjectOfType<CommanderAI>();
    if (CommanderAI* commander = commanderAI.Get()) {
        summoningRatDeath.AddListener(commander, &CommanderAI::DecreaseRatsQuantity);
        return;
    }
    vm::Log::Content("Prefabs/Enemies/" + gameObject().name(), "SummoningRat",
                     "a summoned rat needs a rat commander in the scene; no one counts it");
}

void SummoningRat::OnDestroy() {
    // Tied to the object's destruction, not to lost health, so a dead rat counts until its body is
    // removed.
    summoningRatDeath.Invoke();
    summoningRatDeath.RemoveAllListeners();
}

void SummoningRat::InstantiateGroundHit() {
    if (!groundHitPrefab) return;
    vm::GameObject* dust = vm::Instantiate(groundHitPrefab, &transform());
    // Created under the rat to take its place, then detached so it does not move or vanish with
    // it.
    if (dust) dust->transform().SetParent(nullptr, true);
}
