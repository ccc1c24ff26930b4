/*
 * Alarms this snowman, and through the shared controller the others, on a collision with the alarm
 * layer or a wizard's hit. While it is calm, each physics step also looks ahead for an obstacle.
 * `alarmed_` is never cleared once set, so the first alarm ends that lookout for good.
 */
#include "enemies/snowman_ai.h"

#include "enemies/snowmans_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

VM_REGISTER_COMPONENT(SnowmanAI, PatrolAI)

void SnowmanAI::Reflect(vm::FieldList<SnowmanAI>& f) {
    f.Add("alarmMark", &SnowmanAI::alarmMark);
    f.Add("alarmSound", &SnowmanAI::alarmSound);
    f.Add("obstacleDistance", &SnowmanAI::obstacleDistance);
}

void SnowmanAI::Awake() {
    PatrolAI::Awake();
    if (vm::GameObject* mark = alarmMark.Get()) mark->SetActive(false);
}

void SnowmanAI::Start() {
    PatrolAI::Start();
    if (SnowmansController* all = SnowmansController::Instance) all->Enlist(*this);
}

void SnowmanAI::Alarm() {
    // The trigger is set on every alarm, ahead of the guard; only the mark and the sound are held
    // to once.
    if (vm::Animator* a = animator.Get()) a->SetTrigger("isTouched");
    if (alarmed_) return;
    alarmed_ = true;
    if (vm::GameObject* mark = alarmMark.Get()) mark->SetActive(true);
    auto* source = GetComponent<vm::AudioSource>();
    if (source && alarmSound) source->PlayOneShot(alarmSound);
}

void SnowmanAI::AlarmEveryone() {
    if (SnowmansController* all = SnowmansController::Instance) all->UnitedAttack();
}

void SnowmanAI::OnCollisionEnter(const vm::Collision& collision) {
    if (collision.layer != kAlarmLayer) return;
    // Its own alarm does not depend on the controller, so a snowman in a level without one still
    // wakes.
    Alarm();
    AlarmEveryone();
}

void SnowmanAI::AttackedByWizard() {
    PatrolAI::AttackedByWizard();
    Alarm();
    AlarmEveryone();
}

void SnowmanAI::FixedUpdate() {
    PatrolAI::FixedUpdate();
    if (!alarmed_ && ObstacleAhead()) SetBool("isTouchObstackle", true);
}

bool SnowmanAI::ObstacleAhead() const {
    const vm::Vec3 origin = transform().position() + vm::Vec3{0, kEyeHeight, 0};
    for (const vm::RaycastHit& h :
         vm::Physics::RaycastAll(origin, transform().forward(), obstacleDistance + 0.6f)) {
        // The ray can meet the snowman's own colliders, so hits on it or its children are passed
        // over; otherwise it would take itself for an obstacle. A hit with no game object still
        // counts as one.
        if (h.gameObject && h.gameObject->transform().IsChildOf(transform())) continue;
        if (h.gameObject == &gameObject()) continue;
        return true;
    }
    return false;
}
