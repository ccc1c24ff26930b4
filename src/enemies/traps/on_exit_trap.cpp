/*
 * Raises a block of spears when a hero leaves the trigger volume. Trigger events keep the contact
 * counts, and the last leave starts Rise, which arms the colliders and then lifts the block frame
 * by frame. Awake records the start position that a checkpoint restore returns to, and the spears
 * stay deadly at the top until such a restore.
 */
#include "enemies/traps/on_exit_trap.h"

#include "core/checkpoint_manager.h"
#include "enemies/projectiles/projectile_contact.h"
#include "enemies/traps/trap_setting.h"
#include "heroes/hero.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(OnExitTrap, vm::Component)

void OnExitTrap::Reflect(vm::FieldList<OnExitTrap>& f) {
    f.Add("spears", &OnExitTrap::spears);
    f.Add("topCoordY", &OnExitTrap::topCoordY);
    f.Add("speed", &OnExitTrap::GetSpeed, &OnExitTrap::SetSpeed);
}

void OnExitTrap::SetSpeed(float value) {
    speed = TrapSetting::NotNegative(value, "a rise speed");
}

void OnExitTrap::Awake() {
    initialPoint = transform().position();
    if (const vm::GameObject* block = spears.Get()) {
        spearsStart_ = block->transform().position();
        finalPoint = {spearsStart_.x, topCoordY, spearsStart_.z};
    }
    SetSpearsDeadly(false);
}

void OnExitTrap::Start() {
    if (CheckpointManager::Instance)
        CheckpointManager::Instance->checkpointed.AddListener(this, &OnExitTrap::Checkpointed);
}

void OnExitTrap::OnTriggerEnter(vm::Collider& other) {
    if (Hero* hero = ProjectileContact::HeroOf(other)) heroes_.Enter(*hero);
}

void OnExitTrap::OnTriggerExit(vm::Collider& other) {
    Hero* hero = ProjectileContact::HeroOf(other);
    if (hero && heroes_.Leave(*hero)) StartSequence(Rise());
}

vm::Sequence OnExitTrap::Rise() {
    SetSpearsDeadly(true);
    if (auto* shing = GetComponent<vm::AudioSource>()) shing->Play();
    // The block is looked up again each frame, so the rise ends if it is gone. Two rises at once
    // each add their own step: at speed 2 they lift it 4 units per second together.
    while (vm::GameObject* block = spears.Get()) {
        vm::Transform& t = block->transform();
        if (t.position().y >= topCoordY) break;
        t.SetPosition(vm::MoveTowards(t.position(), finalPoint, speed * vm::Time::deltaTime()));
        co_await vm::NextFrame();
    }
}

void OnExitTrap::Checkpointed() {
    // A rise left running would lift the harmless block again.
    StopAllSequences();
    heroes_.Forget();
    transform().SetPosition(initialPoint);
    if (vm::GameObject* block = spears.Get()) block->transform().SetPosition(spearsStart_);
    SetSpearsDeadly(false);
}

void OnExitTrap::SetSpearsDeadly(bool deadly) {
    vm::GameObject* block = spears.Get();
    if (!block) return;
    for (vm::Collider* collider : block->GetComponentsInChildren<vm::Collider>(true))
        collider->SetEnabled(deadly);
}
