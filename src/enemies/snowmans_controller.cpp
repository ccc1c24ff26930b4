/*
 * Keeps a list of snowmen and passes one alarm on to those that still exist. Start fills it
 * through the same Enlist that latecomers use, and Enlist skips duplicates, so it does not matter
 * which adds a snowman first.
 */
#include "enemies/snowmans_controller.h"

#include "enemies/snowman_ai.h"
#include "platform/core/engine.h"

VM_REGISTER_COMPONENT(SnowmansController, vm::Component)

void SnowmansController::Awake() {
    Instance.Claim(*this);
}

void SnowmansController::Start() {
    for (SnowmanAI* snowman : vm::FindObjectsOfType<SnowmanAI>()) Enlist(*snowman);
}

void SnowmansController::Enlist(SnowmanAI& snowman) {
    for (const vm::Ref<SnowmanAI>& ref : snowmanAIs)
        if (ref.Get() == &snowman) return;
    snowmanAIs.emplace_back(&snowman);
}

void SnowmansController::UnitedAttack() {
    for (const vm::Ref<SnowmanAI>& ref : snowmanAIs)
        if (SnowmanAI* snowman = ref.Get()) snowman->Alarm();
}

void SnowmansController::OnDestroy() {
    Instance.Release(*this);
}
