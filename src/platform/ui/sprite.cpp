/*
 * Reads sprite names from JSON and checks them against the atlas, so an unknown name fails with an
 * error that lists the known ones.
 */
#include "platform/ui/sprite.h"

#include "platform/ui/icon_atlas.h"

namespace vm {

std::string FieldCodec<Sprite>::Expected() {
    std::string names;
    for (std::string_view n : IconAtlas::Names())
        names += (names.empty() ? "" : ", ") + std::string(n);
    return "a sprite name (" + names + ") or \"\"";
}

void FieldCodec<Sprite>::Read(Sprite& s, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) {
        s.name.clear();
        return;
    }
    if (!j.is_string()) throw FieldError(Expected());
    const auto name = j.get<std::string>();
    if (!name.empty() && !IconAtlas::Has(name)) throw FieldError(Expected());
    // Assigned only after the checks, so a throw leaves the old name.
    s.name = name;
}

}  // namespace vm
