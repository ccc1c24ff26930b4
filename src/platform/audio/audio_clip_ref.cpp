/*
 * Turns a clip name into a clip through the current engine's audio system, and into JSON and back.
 * Only the name is stored, so each Get is a fresh lookup.
 */
#include "platform/audio/audio_clip_ref.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"

namespace vm {

std::shared_ptr<const AudioClip> AudioClipRef::Get() const {
    if (name.empty()) return nullptr;
    Engine* engine = Engine::TryCurrent();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    return audio ? audio->GetClip(name) : nullptr;
}

nlohmann::json FieldCodec<AudioClipRef>::Write(const AudioClipRef& c) {
    if (c.name.empty()) return nullptr;
    return c.name;
}

// Null clears the name, while an empty string is rejected. Without an audio system the name is
// accepted unchecked. The field is assigned last, so a rejected value leaves the old name.
void FieldCodec<AudioClipRef>::Read(AudioClipRef& c, const nlohmann::json& j, FieldContext&) {
    if (j.is_null()) {
        c.name.clear();
        return;
    }
    if (!j.is_string() || j.get<std::string>().empty()) throw FieldError(Expected());
    const std::string name = j.get<std::string>();
    Engine* engine = Engine::TryCurrent();
    AudioSystem* audio = engine ? engine->GetSystem<AudioSystem>() : nullptr;
    if (audio && !audio->HasClip(name)) {
        throw FieldError(Concat("the name of a clip (no recipe Audio/", name, ".json)"));
    }
    c.name = name;
}

}  // namespace vm
