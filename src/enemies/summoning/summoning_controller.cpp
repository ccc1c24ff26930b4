/*
 * Runs a wave as a coroutine that counts spawnQuantity down to zero, one summon at a time, and
 * then hides the portals. StartAttackWave ignores a second start while running_ is set; Wave
 * clears that flag at its end, and Checkpointed clears it when it stops the sequence early.
 * Because the wave uses up spawnQuantity itself, Start keeps a copy for Checkpointed to put back.
 * The stones are collected once, in Awake, so one created later is not drawn from.
 */
#include "enemies/summoning/summoning_controller.h"

#include "audio/sound_manager.h"
#include "core/checkpoint_manager.h"
#include "enemies/summoning/summoning_stone.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SummoningController, vm::Component)

namespace {
int AtLeastOneCreature(int value) {
    if (value < 1) throw vm::FieldError("a number of creatures of 1 or more");
    return value;
}

float SomeTimeBetween(float value) {
    // Written as a negated comparison so that NaN is refused too; "value <= 0" would let it
    // through.
    if (!(value > 0)) throw vm::FieldError("a time between two summons above 0");
    return value;
}
}  // namespace

void SummoningController::Reflect(vm::FieldList<SummoningController>& f) {
    f.Add("spawnQuantity", &SummoningController::GetSpawnQuantity,
          &SummoningController::SetSpawnQuantity);
    f.Add("spawnDeltaTime", &SummoningController::GetSpawnDeltaTime,
          &SummoningController::SetSpawnDeltaTime);
    f.Add("timer", &SummoningController::timer);
}

void SummoningController::SetSpawnQuantity(int value) {
    spawnQuantity = AtLeastOneCreature(value);
}

void SummoningController::SetSpawnDeltaTime(float value) {
    spawnDeltaTime = SomeTimeBetween(value);
}

void SummoningController::Awake() {
    summoningStones.clear();
    for (SummoningStone* stone : vm::FindObjectsOfType<SummoningStone>())
        summoningStones.emplace_back(stone);
}

void SummoningController::Start() {
    // Kept on the first frame, so a number set on the copy before it plays counts.
    initialSpawnQuantity = spawnQuantity;
    if (CheckpointManager* checkpoints = CheckpointManager::Instance)
        checkpoints->checkpointed.AddListener(this, &SummoningController::Checkpointed);
}

void SummoningController::StartAttackWave() {
    if (running_) return;
    if (summoningStones.empty()) {
        vm::Log::Content(transform().Path(), "SummoningController",
                         "a wave needs a summoning stone in the scene; none was found, so "
                         "nothing is summoned");
        return;
    }
    // Set before the sequence starts, because Wave clears the flag when it ends and must have the
    // last word.
    running_ = true;
    wave_ = StartSequence(Wave());
}

vm::Sequence SummoningController::Wave() {
    while (spawnQuantity > 0) {
        co_await vm::NextFrame();
        timer += vm::Time::deltaTime();
        // With a spawnDeltaTime of 1 and frames of 0.4 s the timer reads 0.4, 0.8, 1.2: the summon
        // comes on the third frame, and the reset drops the extra 0.2.
        if (timer < spawnDeltaTime) continue;
        SummonFromRandomStone();
        spawnQuantity -= 1;
        timer = 0;
    }
    CloseThePortals();
    running_ = false;
}

void SummoningController::SummonFromRandomStone() {
    // A column pushed onto a portal closes it for the wave too: a player who closed it
    // expects nothing to climb out of it (or out of the column). With every portal
    // closed, the summon is lost.
    std::vector<SummoningStone*> open;
    for (const vm::Ref<SummoningStone>& ref : summoningStones)
        if (SummoningStone* stone = ref.Get(); stone && !stone->IsBlocked()) open.push_back(stone);
    if (open.empty()) return;
    // Relies on Range leaving out its upper bound: three open stones give an index of 0, 1 or 2.
    // The check for an empty list above keeps the range from being empty.
    open[static_cast<size_t>(vm::Random::Range(0, static_cast<int>(open.size())))]->Summon();
}

void SummoningController::CloseThePortals() {
    for (const vm::Ref<SummoningStone>& ref : summoningStones)
        if (SummoningStone* stone = ref.Get()) stone->HidePortalEffect();
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->summonSound);
}

void SummoningController::Checkpointed() {
    // The sequence must stop before the quantity is restored, or the old wave would go on counting
    // the new number down.
    StopSequence(wave_);
    running_ = false;
    timer = 0;
    spawnQuantity = initialSpawnQuantity;
}
