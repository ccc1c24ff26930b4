/*
 * Feeds the boss's animator controller and carries out its summoning. Each physics step runs the
 * inherited senses first, then writes whether both arena lightnings are on, so the controller can
 * choose the stun. InstantiateWraith waits for SummonBossBehaviour, which calls it as its state
 * ends.
 */
#include "enemies/boss_ai.h"

#include "enemies/i_arena_lightning.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(BossAI, ShooterAI)

void BossAI::Reflect(vm::FieldList<BossAI>& f) {
    f.Add("firstLightning", &BossAI::firstLightning);
    f.Add("secondLightning", &BossAI::secondLightning);
    f.Add("wraithPrefab", &BossAI::wraithPrefab);
    f.Add("instantiationPointTransforms", &BossAI::instantiationPointTransforms);
    f.Add("instantiationPrefab", &BossAI::instantiationPrefab);
}

void BossAI::Awake() {
    ShooterAI::Awake();
    // Set after the base Awake, so that a sight range written there does not replace this one.
    maxDistanceToCheck = kBossSight;
}

void BossAI::Start() {
    ShooterAI::Start();
    ReportMissingLightnings();
}

void BossAI::ReportMissingLightnings() const {
    if (firstLightning && secondLightning) return;
    // One field is named per run: with both missing, the first is reported, and the second shows
    // up once the first is filled.
    vm::Log::Content(transform().Path(),
                     firstLightning ? "BossAI/secondLightning" : "BossAI/firstLightning",
                     "expected a lightning of the arena; without both the boss is never stunned");
}

void BossAI::FixedUpdate() {
    ShooterAI::FixedUpdate();
    SetBool("bothLightningsOn", BothLightningsOn());
}

bool BossAI::IsOn(const vm::Ref<vm::GameObject>& lightning) {
    const vm::GameObject* object = lightning.Get();
    if (!object || !object->activeInHierarchy()) return false;
    const auto* reading = object->GetComponent<IArenaLightning>();
    // An active object without an IArenaLightning counts as on; one that has it must also report
    // itself on.
    return !reading || reading->IsLightningOn();
}

bool BossAI::BothLightningsOn() const {
    return IsOn(firstLightning) && IsOn(secondLightning);
}

void BossAI::InstantiateWraith() {
    for (const vm::Ref<vm::Transform>& ref : instantiationPointTransforms) {
        const vm::Transform* point = ref.Get();
        if (!point) continue;
        const vm::Vec3 at = point->position();
        if (wraithPrefab) vm::Instantiate(wraithPrefab, at, vm::Quat{1, 0, 0, 0});
        if (instantiationPrefab) vm::Instantiate(instantiationPrefab, at, vm::Quat{1, 0, 0, 0});
    }
}
