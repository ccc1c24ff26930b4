#pragma once
#include <string>

#include "platform/core/field_codec.h"

namespace vm {

/// A picture of the icon atlas, by name ("Jump", "Star", "Panel" …); an empty
/// name is a plain white rectangle that takes the image's colour.
struct Sprite {
    std::string name;
    bool operator==(const Sprite&) const = default;
};

template <>
struct FieldCodec<Sprite> {
    static constexpr FieldKind kKind = FieldKind::Sprite;
    static std::string Expected();
    static nlohmann::json Write(const Sprite& s) { return s.name; }
    static void Read(Sprite& s, const nlohmann::json& j, FieldContext& ctx);
};

}  // namespace vm
