#pragma once
// The colours of keys and locks, and of jewels and their rims. A colour the game
// does not know is reported with the file and the JSON path and the piece matches
// nothing, instead of the whole template being refused: the level still loads.

#include <string>

#include "platform/core/content_reader.h"
#include "platform/core/field_codec.h"
#include "platform/core/log.h"

enum class KeyType { Yellow = 0, Purple = 1, Orange = 2 };
enum class JewelColor { Orange = 0, Purple = 1, Green = 2 };

VM_ENUM_NAMES(KeyType, "Yellow", "Purple", "Orange")
VM_ENUM_NAMES(JewelColor, "Orange", "Purple", "Green")

/// A colour read from the data, remembering whether the game knew it.
template <class E>
struct KnownColor {
    E value{};
    /// False for a colour the data named but the game does not know.
    bool known = true;

    KnownColor() = default;
    KnownColor(E v) : value(v) {}  // NOLINT: a known colour reads as its value

    /// Two pieces match only when both colours are known and equal.
    bool Matches(const KnownColor& other) const {
        return known && other.known && value == other.value;
    }
    /// The printed name, "unknown" for a colour the game does not know.
    std::string Name() const {
        const auto i = static_cast<size_t>(value);
        return known && i < vm::EnumNames<E>::kNames.size()
                   ? std::string(vm::EnumNames<E>::kNames[i])
                   : std::string("unknown");
    }
};

using KeyTypeField = KnownColor<KeyType>;
using JewelColorField = KnownColor<JewelColor>;

namespace key_colors_detail {
/// What the piece does with a colour it does not know, for the message.
template <class E>
constexpr const char* UnknownOutcome();
template <>
constexpr const char* UnknownOutcome<KeyType>() {
    return "; it matches no key or lock";
}
template <>
constexpr const char* UnknownOutcome<JewelColor>() {
    return "; it matches no jewel or rim";
}
}  // namespace key_colors_detail

template <class E>
struct vm::FieldCodec<KnownColor<E>> {
    static constexpr vm::FieldKind kKind = vm::FieldKind::Enum;
    static std::string Expected() { return vm::FieldCodec<E>::Expected(); }
    static nlohmann::json Write(const KnownColor<E>& c) { return c.Name(); }
    static void Read(KnownColor<E>& c, const nlohmann::json& j, vm::FieldContext& ctx) {
        const auto& names = vm::EnumNames<E>::kNames;
        for (size_t i = 0; i < names.size(); ++i) {
            const bool byName = j.is_string() && j.get<std::string>() == names[i];
            const bool byNumber =
                j.is_number_integer() && j.get<int64_t>() == static_cast<int64_t>(i);
            if (byName || byNumber) {
                c = KnownColor<E>(static_cast<E>(i));
                return;
            }
        }
        c.value = E{};
        c.known = false;
        vm::Log::Content(ctx.file, ctx.jsonPath,
                         vm::Concat("expected ", Expected(), ", got ", vm::JsonForMessage(j),
                                    key_colors_detail::UnknownOutcome<E>()));
    }
};
