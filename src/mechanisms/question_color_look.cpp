/*
 * Leaves visible only the child that stands for the colour of the mark above it. Awake looks the
 * colour up through the parents and switches each child on or off by name. This happens once, so a
 * colour changed after Awake does not alter the look.
 */
#include "mechanisms/question_color_look.h"

#include "mechanisms/question.h"
#include "mechanisms/question_informational.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(QuestionColorLook, vm::Component)

namespace {
const QuestionColorField* ColorAbove(const vm::Component& self) {
    // The big mark is asked first, so its colour wins when both kinds are found above.
    if (const auto* question = self.GetComponentInParent<Question>())
        return &question->questionColor;
    if (const auto* mark = self.GetComponentInParent<QuestionInformational>()) return &mark->color;
    return nullptr;
}
}  // namespace

void QuestionColorLook::Awake() {
    const QuestionColorField* color = ColorAbove(*this);
    // An unknown colour shows no look at all: a mark nobody may take.
    const char* shown = color && color->known ? EnumName(color->value) : "";
    for (vm::Transform* child : transform().children()) {
        // Both states are set, so a child saved inactive still appears when its name matches
        // exactly.
        child->gameObject().SetActive(child->gameObject().name() == shown);
    }
}
