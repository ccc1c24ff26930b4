/*
 * Gathers the objects of its own colour at the start, then, once taken, notifies the driven ones
 * and destroys the informational marks and itself. Start fills the two lists that Take walks, and
 * `taken_` limits this to a single pick-up.
 */
#include "mechanisms/question.h"

#include "audio/sound_manager.h"
#include "mechanisms/mechanism_support.h"
#include "mechanisms/question_informational.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

VM_REGISTER_COMPONENT(Question, vm::Component)

void Question::Reflect(vm::FieldList<Question>& f) {
    f.Add("questionColor", &Question::questionColor);
    f.Add("pickupPrefab", &Question::pickupPrefab);
    f.Add("connectedObjects", &Question::connectedObjects);
    f.Add("connectedInformationalQuestions", &Question::connectedInformationalQuestions);
}

void Question::Start() {
    // Everything of the level exists by the first frame; the lists are not refreshed.
    connectedObjects.clear();
    connectedInformationalQuestions.clear();
    // An unknown colour leaves both lists empty, and OnTriggerEnter refuses the pick-up for the
    // same reason.
    if (!questionColor.known) return;
    const QuestionColor color = questionColor.Get();
    for (IQuestionConnected* driven : vm::FindObjectsOfType<IQuestionConnected>()) {
        if (driven->GetQuestionColor() == color) connectedObjects.emplace_back(driven);
    }
    for (QuestionInformational* mark : vm::FindObjectsOfType<QuestionInformational>()) {
        if (mark->color.Get() == color)
            connectedInformationalQuestions.emplace_back(&mark->gameObject());
    }
}

void Question::OnTriggerEnter(vm::Collider& other) {
    // The colour is read only after `known` has been tested, and MayTake decides whether this
    // object may take that colour.
    if (taken_ || !questionColor.known || !MayTake(questionColor.Get(), other.gameObject())) return;
    Take();
}

void Question::Take() {
    // Set first, so a trigger event raised by the calls below cannot start a second pick-up.
    taken_ = true;
    PlayMechanismSound(&SoundManager::pickupSound);
    if (pickupPrefab) vm::Instantiate(pickupPrefab, transform().position(), vm::Quat{1, 0, 0, 0});
    for (const auto& driven : connectedObjects) {
        // Each link is tested again because its object may have gone since Start.
        if (driven) driven->QuestionTaken();
    }
    for (const auto& mark : connectedInformationalQuestions) {
        if (mark) vm::Destroy(mark.Get());
    }
    vm::Destroy(&gameObject());
}

nlohmann::json Question::MechanismState() const {
    // "drives" is the length of the list, so it also counts links that have emptied since Start.
    return {{"color", vm::FieldCodec<QuestionColorField>::Write(questionColor)},
            {"taken", taken_},
            {"drives", connectedObjects.size()}};
}
