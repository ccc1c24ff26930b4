/*
 * A trigger volume that starts a summoning wave when a hero enters, then switches off its own
 * colliders. It remembers that hero so GetHeroPosition can follow it. The checkpoint event
 * switches the colliders on and forgets the hero, ready for the next entry.
 */
#include "enemies/summoning/summon_trigger.h"

#include "core/checkpoint_manager.h"
#include "enemies/summoning/summoning_controller.h"
#include "heroes/hero.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(SummonTrigger, vm::Component)

void SummonTrigger::Reflect(vm::FieldList<SummonTrigger>& f) {
    f.Add("controller", &SummonTrigger::controller);
    f.Add("heroInTriggerZone", &SummonTrigger::heroInTriggerZone);
}

void SummonTrigger::Start() {
    if (!controller)
        vm::Log::Content(transform().Path(), "SummonTrigger/controller",
                         "expected the summoning controller whose wave this volume starts");
    if (CheckpointManager* checkpoints = CheckpointManager::Instance)
        checkpoints->checkpointed.AddListener(this, &SummonTrigger::Checkpointed);
}

vm::Vec3 SummonTrigger::GetHeroPosition() const {
    const vm::GameObject* hero = heroInTriggerZone.Get();
    // With no hero known, or one that is gone, the volume's own position is given, so callers need
    // no check.
    return hero ? hero->transform().position() : transform().position();
}

void SummonTrigger::OnTriggerEnter(vm::Collider& other) {
    // The collider may belong to a child of the hero, so the search goes upwards. Anything else
    // leaves the trigger armed.
    Hero* hero = other.GetComponentInParent<Hero>();
    if (!hero) return;
    heroInTriggerZone = &hero->gameObject();
    SetArmed(false);
    if (SummoningController* wave = controller.Get()) wave->StartAttackWave();
}

void SummonTrigger::Checkpointed() {
    SetArmed(true);
    heroInTriggerZone.Reset();
}

void SummonTrigger::SetArmed(bool armed) {
    // An object may carry several colliders; one left enabled could set the trigger off again.
    for (vm::Collider* volume : gameObject().GetComponents<vm::Collider>())
        volume->SetEnabled(armed);
}
