/*
 * Converts question mark colours between level data and QuestionColorField, and decides from an
 * object's hero component whether it may take a mark. Read accepts a name or an index; other input
 * yields a field flagged as unknown and a content log entry, and Read still returns normally.
 * MayTake receives only the bare enum value, so an unknown colour has to reach it as kNobody.
 */
#include "mechanisms/question_color_field.h"

#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "platform/core/content_reader.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

bool MayTake(QuestionColor color, const vm::GameObject& object) {
    switch (color) {
        case QuestionColor::Neutral:
            return true;
        case QuestionColor::Red:
            return object.GetComponentInParent<PiereTheBlacksmith>() != nullptr;
        case QuestionColor::Green:
            return object.GetComponentInParent<AlienorTheMessenger>() != nullptr;
        case QuestionColor::Blue:
            return object.GetComponentInParent<LambertTheWizard>() != nullptr;
    }
    // kNobody matches no case above and ends here, so an unknown colour is refused to every
    // object.
    return false;
}

nlohmann::json vm::FieldCodec<QuestionColorField>::Write(const QuestionColorField& c) {
    // The rejected text is not kept, so an unknown colour is written as "unknown" whatever the
    // data said.
    return c.known ? nlohmann::json(EnumName(c.value)) : nlohmann::json("unknown");
}

void vm::FieldCodec<QuestionColorField>::Read(QuestionColorField& c, const nlohmann::json& j,
                                              vm::FieldContext& ctx) {
    const auto& names = vm::EnumNames<QuestionColor>::kNames;
    for (size_t i = 0; i < names.size(); ++i) {
        const bool byName = j.is_string() && j.get<std::string>() == names[i];
        // The index is the enum value itself: 2 selects names[2], while -1 or the float 2.0
        // matches nothing.
        const bool byNumber = j.is_number_integer() && j.get<int64_t>() == static_cast<int64_t>(i);
        if (byName || byNumber) {
            c = {static_cast<QuestionColor>(i), true};
            return;
        }
    }
    // Neutral is only a filler here. Code that reads value without checking known, or without
    // going through Get(), would see a mark anybody may take.
    c = {QuestionColor::Neutral, false};
    vm::Log::Content(ctx.file, ctx.jsonPath,
                     vm::Concat("expected ", Expected(), ", got ", vm::JsonForMessage(j),
                                "; it answers to no hero"));
}
