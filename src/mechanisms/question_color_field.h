#pragma once
// The colour of a question mark or of what it drives. A colour the game does not
// know is reported with the file and the JSON path, and the piece answers to no
// hero, instead of the whole template being refused: the level still loads.

#include "data/shared_types.h"
#include "platform/core/field_codec.h"

namespace vm {
class GameObject;
}

struct QuestionColorField {
    QuestionColor value = QuestionColor::Neutral;
    /// False for a colour the data named but the game does not know.
    bool known = true;

    /// The colour, or a value no other piece has when it is unknown.
    QuestionColor Get() const { return known ? value : kNobody; }

    static constexpr QuestionColor kNobody = static_cast<QuestionColor>(-1);
};

/// Whether the hero owning `object` (or an ancestor) may take a question mark of
/// `color`: Piere red, Nora green, Lamlin blue; a neutral one anybody; an unknown
/// colour nobody.
bool MayTake(QuestionColor color, const vm::GameObject& object);

template <>
struct vm::FieldCodec<QuestionColorField> {
    static constexpr vm::FieldKind kKind = vm::FieldKind::Enum;
    static std::string Expected() {
        return "one of \"Neutral\", \"Red\", \"Green\", \"Blue\" (or 0-3)";
    }
    static nlohmann::json Write(const QuestionColorField& c);
    static void Read(QuestionColorField& c, const nlohmann::json& j, vm::FieldContext& ctx);
};
