/*
 * Links the rat commander's animator with the summoning stones and with the rats it has called.
 * Start collects the stones and subscribes to damage; after that a blow sets "isHitted", and each
 * change of the count is pushed to the animator as an integer. Animator states call the summoning
 * and nova methods, and a rat's death event lowers the count.
 */
#include "enemies/summoning/commander_ai.h"

#include "audio/sound_manager.h"
#include "enemies/enemy.h"
#include "enemies/summoning/summoning_stone.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(CommanderAI, PatrolAI)

void CommanderAI::Reflect(vm::FieldList<CommanderAI>& f) {
    f.Add("summonPrefab", &CommanderAI::summonPrefab);
    f.Add("novaPrefab", &CommanderAI::novaPrefab);
    f.Add("totallRatsQuantity", &CommanderAI::totallRatsQuantity);
    f.Add("isHitted", &CommanderAI::isHitted);
}

void CommanderAI::Start() {
    PatrolAI::Start();
    summoningStones.clear();
    for (SummoningStone* stone : vm::FindObjectsOfType<SummoningStone>())
        summoningStones.emplace_back(stone);
    // Pushes the count before any rat changes it, so a starting value loaded through the fields
    // reaches the animator too.
    SetRatsQuantity();
    if (Enemy* enemy = self.Get()) enemy->OnDamageRecieve.AddListener(this, &CommanderAI::Hitted);
}

void CommanderAI::Hitted() {
    isHitted = true;
    SetBool("isHitted", true);
}

void CommanderAI::IncreaseRatsQuantity() {
    totallRatsQuantity += 1;
    SetRatsQuantity();
}

void CommanderAI::DecreaseRatsQuantity() {
    totallRatsQuantity -= 1;
    SetRatsQuantity();
}

void CommanderAI::SetRatsQuantity() {
    if (vm::Animator* a = animator.Get()) a->SetInteger("SummonedRatsQuantity", totallRatsQuantity);
}

void CommanderAI::SummonFromOpenStones() {
    for (const vm::Ref<SummoningStone>& ref : summoningStones) {
        SummoningStone* stone = ref.Get();
        if (!stone || stone->IsBlocked()) continue;
        // Summon returns null when a stone has no template, and such a stone must not raise the
        // count: no rat would ever lower it again.
        if (stone->Summon()) IncreaseRatsQuantity();
    }
    // Plays once per call, even if no stone gave a rat.
    InstantiateSummonPrefab();
}

void CommanderAI::InstantiateSummonPrefab() {
    PlayEffect(summonPrefab);
}

void CommanderAI::InstantiateNovaPrefab() {
    PlayEffect(novaPrefab);
}

void CommanderAI::PlayEffect(const vm::Prefab& effect) {
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->summonSound);
    if (effect) vm::Instantiate(effect, &transform());
}
