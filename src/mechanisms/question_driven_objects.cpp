/*
 * Holds the reactions of three pieces to their question mark: one hides its own object, one plays
 * a sound and shows a sphere, one shows a list of objects. The latch in QuestionDriven lets each
 * reaction run once per piece, and nothing here reverses it. The reported state comes from the
 * object's active flag or from that latch.
 */
#include "mechanisms/question_driven_objects.h"

#include "audio/sound_manager.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/game_object.h"

VM_REGISTER_COMPONENT(QuestionConnectedOffObject, vm::Component)
VM_REGISTER_COMPONENT(TechQuestionTrigger, vm::Component)
VM_REGISTER_COMPONENT(SplitLightningSysytem, vm::Component)

void QuestionConnectedOffObject::Reflect(vm::FieldList<QuestionConnectedOffObject>& f) {
    f.Add<QuestionColorField>("color", &QuestionConnectedOffObject::color);
}

void QuestionConnectedOffObject::OnQuestionTaken() {
    // Switches off the whole object, with its other components, not just this one.
    gameObject().SetActive(false);
}

nlohmann::json QuestionConnectedOffObject::MechanismState() const {
    // Reads the active flag rather than triggered(), so an object made inactive in another way is
    // also reported as not shown.
    return {{"shown", gameObject().activeSelf()}};
}

void TechQuestionTrigger::Reflect(vm::FieldList<TechQuestionTrigger>& f) {
    f.Add<QuestionColorField>("color", &TechQuestionTrigger::color);
    f.Add("lightningSphere", &TechQuestionTrigger::lightningSphere);
}

void TechQuestionTrigger::OnQuestionTaken() {
    PlayMechanismSound(&SoundManager::triggerSound);
    // The sphere is optional: without one the sound still plays and the state still turns to "on".
    if (lightningSphere) lightningSphere->SetActive(true);
}

nlohmann::json TechQuestionTrigger::MechanismState() const {
    return {{"on", triggered()}};
}

void SplitLightningSysytem::Reflect(vm::FieldList<SplitLightningSysytem>& f) {
    f.Add<QuestionColorField>("color", &SplitLightningSysytem::color);
    f.Add("lightnings", &SplitLightningSysytem::lightnings);
}

void SplitLightningSysytem::OnQuestionTaken() {
    for (const auto& bolt : lightnings) {
        // An empty entry is skipped and the remaining lightnings are still shown.
        if (bolt) bolt->SetActive(true);
    }
}

nlohmann::json SplitLightningSysytem::MechanismState() const {
    // This is the latch, not the lightnings' own active flags, so it is true even when the list is
    // empty.
    return {{"on", triggered()}};
}
