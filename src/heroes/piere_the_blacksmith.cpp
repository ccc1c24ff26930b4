/*
 * Holds the blacksmith's abilities, driven from outside: the controller starts and ends the run,
 * the attack state places and removes the hammer trail and turns him, and collisions tell movable
 * objects when he touches or leaves them. The run is a sequence governed by isAccelerated, so
 * clearing that flag ends it and the sequence puts the speed back.
 */
#include "heroes/piere_the_blacksmith.h"

#include "audio/common_hero_sounds.h"
#include "mechanisms/i_movable.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"

VM_REGISTER_COMPONENT(PiereTheBlacksmith, Hero)

namespace {
constexpr float kTurnFactor = 0.15f;

// Does nothing when the prefab or its place is not set.
void SpawnMark(const vm::Prefab& mark, const vm::Ref<vm::GameObject>& place) {
    vm::GameObject* anchor = place.Get();
    if (mark && anchor) vm::Instantiate(mark, &anchor->transform());
}
}  // namespace

void PiereTheBlacksmith::Reflect(vm::FieldList<PiereTheBlacksmith>& f) {
    f.Add("isAccelerated", &PiereTheBlacksmith::isAccelerated);
    f.Add("hammerTailEmitter", &PiereTheBlacksmith::hammerTailEmitter);
    f.Add("hammerTailPrefab", &PiereTheBlacksmith::hammerTailPrefab);
    f.Add("ghostSlayerPlace", &PiereTheBlacksmith::ghostSlayerPlace);
    f.Add("antidotePlace", &PiereTheBlacksmith::antidotePlace);
    f.Add("ghostSlayerMarkPrefab", &PiereTheBlacksmith::ghostSlayerMarkPrefab);
    f.Add("antidoteMarkPrefab", &PiereTheBlacksmith::antidoteMarkPrefab);
    f.Add("powerIncrement", &PiereTheBlacksmith::powerIncrement);
    f.Add("hammerTail", &PiereTheBlacksmith::hammerTail);
    f.Add("maskForCloseRange", &PiereTheBlacksmith::maskForCloseRange);
}

void PiereTheBlacksmith::Awake() {
    Hero::Awake();
    power = kPower;
    initialSpeed = kInitialSpeed;
}

void PiereTheBlacksmith::Start() {
    Hero::Start();
    // Added to the base set in Awake: with an action level of 2 and an increment of 5, 30 becomes
    // 40.
    power += static_cast<float>(actionLevel) * powerIncrement;
}

void PiereTheBlacksmith::SetAcceleration(bool status) {
    if (isHalfBlocked || isFullBlocked) return;
    if (!status) {
        isAccelerated = false;
        return;
    }
    // Set before the sequence starts, because the loop tests the flag ahead of its first wait.
    isAccelerated = true;
    StartSequence(RunSequence());
}

vm::Sequence PiereTheBlacksmith::RunSequence() {
    // The speed goes from 0.1 to 0.15. At 0.025 a frame the run costs 1 energy per 40 frames, so
    // the drain follows the frame rate. A refused payment ends the loop just as a cleared flag
    // does, and both ways lead to the line that restores the speed.
    actualSpeed = initialSpeed * kRunFactor;
    while (isAccelerated && CheckAndDecreaseFatigue(kRunCostPerFrame)) co_await vm::NextFrame();
    actualSpeed = initialSpeed;
}

void PiereTheBlacksmith::PlaceHammerTail() {
    if (CommonHeroSounds* sounds = commonHeroSounds.Get()) sounds->FirstActionSoundContinousPlay();
    vm::GameObject* emitter = hammerTailEmitter.Get();
    if (hammerTailPrefab && emitter)
        hammerTail = vm::Instantiate(hammerTailPrefab, &emitter->transform());
}

void PiereTheBlacksmith::RemoveHammerTail() {
    if (CommonHeroSounds* sounds = commonHeroSounds.Get()) sounds->FirstActionSoundContinousStop();
    if (hammerTail) vm::Destroy(hammerTail.Get());
    // Cleared so that a second call finds no trail to destroy.
    hammerTail = nullptr;
}

void PiereTheBlacksmith::RotateDuringAttack(vm::Vec2 directionVector) {
    const vm::Vec3 v{directionVector.x, 0, directionVector.y};
    const float length = glm::length(v);
    // Too short a vector has no usable direction, and dividing by its length would spoil the
    // rotation.
    if (length < 1e-6f) return;
    vm::Transform& t = transform();
    // Each call closes 15 % of the angle that remains, so the turn slows as it nears the goal: 90°
    // off becomes 76.5°, then about 65°.
    t.SetRotation(vm::Slerp(t.rotation(), vm::LookRotation(v / length), kTurnFactor));
}

void PiereTheBlacksmith::SetGhostSlayerMark() {
    SpawnMark(ghostSlayerMarkPrefab, ghostSlayerPlace);
}

void PiereTheBlacksmith::SetAntidoteMark() {
    SpawnMark(antidoteMarkPrefab, antidotePlace);
}

void PiereTheBlacksmith::OnCollisionEnter(const vm::Collision& collision) {
    Hero::OnCollisionEnter(collision);
    if (!collision.gameObject) return;
    if (auto* movable = collision.gameObject->GetComponent<IMovable>()) movable->Moveable();
}

void PiereTheBlacksmith::OnCollisionExit(const vm::Collision& collision) {
    if (!collision.gameObject) return;
    // Ends what the contact began; objects without IMovable are ignored in both handlers.
    if (auto* movable = collision.gameObject->GetComponent<IMovable>()) movable->Unmovable();
}
