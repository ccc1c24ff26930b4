/*
 * Counts pillars on their platforms and, once enough are there, shows the central lightning, waits
 * and blows the doors. AddPillar is the call that tests the threshold; RemovePillar only lowers
 * the count and does not stop a sequence already waiting. The sequence spans frames and keeps its
 * progress in timer and pending_, which belong to the component.
 */
#include "mechanisms/lightning_central_pillar.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(LightningCentralPillar, vm::Component)

void LightningCentralPillar::Reflect(vm::FieldList<LightningCentralPillar>& f) {
    f.Add("centralLightning", &LightningCentralPillar::centralLightning);
    f.Add("doorSectionRb1", &LightningCentralPillar::doorSectionRb1);
    f.Add("doorSectionRb2", &LightningCentralPillar::doorSectionRb2);
    f.Add("exploisonPosition", &LightningCentralPillar::exploisonPosition);
    f.Add("exploisonPrefab", &LightningCentralPillar::exploisonPrefab);
    f.Add("pillarsOnPlatforms", &LightningCentralPillar::pillarsOnPlatforms);
    f.Add("timer", &LightningCentralPillar::timer);
}

// Reports empty sections without disabling anything: ThrowOpen skips a missing one, so the other
// still opens.
void LightningCentralPillar::Awake() {
    const char* needed = "a door part with a Rigidbody";
    const char* outcome = "; the blast throws only what is there";
    if (!doorSectionRb1) doorSectionRb1.ReportEmpty(*this, "doorSectionRb1", needed, outcome);
    if (!doorSectionRb2) doorSectionRb2.ReportEmpty(*this, "doorSectionRb2", needed, outcome);
}

void LightningCentralPillar::AddPillar() {
    pillarsOnPlatforms += 1;
    CheckExploisonCondition();
}

void LightningCentralPillar::RemovePillar() {
    pillarsOnPlatforms -= 1;
}

void LightningCentralPillar::CheckExploisonCondition() {
    if (pillarsOnPlatforms < kPillarsNeeded) return;
    if (vm::GameObject* bolt = centralLightning.Get()) bolt->SetActive(true);
    StartSequence(ExploisonSequence());
}

vm::Sequence LightningCentralPillar::ExploisonSequence() {
    // Raised for the length of the wait, so the state reports gathering until just before the
    // blast.
    pending_ += 1;
    // Adds one frame's time per pass, so the wait ends on the first frame at or past
    // kGatherSeconds. The timer is also a data field: a value above zero there shortens the first
    // wait.
    while (timer < kGatherSeconds) {
        timer += vm::Time::deltaTime();
        co_await vm::NextFrame();
    }
    pending_ -= 1;
    if (vm::GameObject* bolt = centralLightning.Get()) bolt->SetActive(false);
    // Left at its end value, the timer would let a later sequence skip its wait.
    timer = 0;
    BlowDoors();
}

void LightningCentralPillar::BlowDoors() {
    const vm::Transform* at = exploisonPosition.Get();
    // With no position set, the blast starts from this object itself. The same point places the
    // effect and the push on both sections.
    const vm::Vec3 point = at ? at->position() : transform().position();
    if (exploisonPrefab) vm::Instantiate(exploisonPrefab, point, vm::Quat{1, 0, 0, 0});
    ThrowOpen(doorSectionRb1.Get(), point);
    ThrowOpen(doorSectionRb2.Get(), point);
    doorsBlown_ += 1;
}

void LightningCentralPillar::ThrowOpen(vm::Rigidbody* section, vm::Vec3 at) {
    if (!section) return;
    // A kinematic body does not respond to forces, so the flag has to be cleared before the
    // impulse.
    section->isKinematic = false;
    // Pushes along z at the blast point, not at the centre of mass, so a section hit off centre
    // can also turn.
    section->AddForceAtPosition(vm::Vec3{0, 0, kDoorImpulse}, at, vm::ForceMode::Impulse);
}

nlohmann::json LightningCentralPillar::MechanismState() const {
    // BlowDoors only raises doorsBlown_, so "blown" stays true after the first blast, even when
    // pillars leave.
    return {
        {"pillars", pillarsOnPlatforms}, {"gathering", pending_ > 0}, {"blown", doorsBlown_ > 0}};
}
