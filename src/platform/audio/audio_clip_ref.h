#pragma once
// A clip as a configurable field, by clip name: "hammerHit" in a template names
// the recipe assets/Audio/hammerHit.json.

#include <memory>
#include <string>

#include "platform/core/field_codec.h"

namespace vm {

class AudioClip;

struct AudioClipRef {
    std::string name;  // empty for none

    AudioClipRef() = default;
    explicit AudioClipRef(std::string clipName) : name(std::move(clipName)) {}
    /// The synthesised clip from the current engine's audio system (made on first
    /// use and cached there); null for none or an unknown name.
    std::shared_ptr<const AudioClip> Get() const;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const AudioClipRef& other) const { return name == other.name; }
};

template <>
struct FieldCodec<AudioClipRef> {
    static constexpr FieldKind kKind = FieldKind::Clip;
    static std::string Expected() {
        return "a clip name such as \"hammerHit\" (a recipe in Audio/), or null";
    }
    static nlohmann::json Write(const AudioClipRef& c);
    /// Checks that the recipe exists; synthesis waits until the clip is first used.
    static void Read(AudioClipRef& c, const nlohmann::json& j, FieldContext& ctx);
};

}  // namespace vm
