#pragma once
// How each kind of configurable field reads from and writes to JSON.
// Modules add kinds by specialising FieldCodec<T> next to their type (sprites,
// clips, materials, templates).

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace vm {

class GameObject;
class Component;
class Engine;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Quat,
    Color,
    ObjectRef,
    ComponentRef,
    TemplateRef,
    Sprite,
    Clip,
    Material,
    LayerMask,
    Controller,
    List,
    Record
};

/// Thrown by a codec when a value does not fit; carries what was expected.
class FieldError : public std::runtime_error {
  public:
    explicit FieldError(const std::string& expected) : std::runtime_error(expected) {}
};

/// Where a value comes from and how references inside it resolve.
struct FieldContext {
    std::string file;      // for messages
    std::string jsonPath;  // for messages
    /// Finds an object by a path written in the data ("A/B"; "." is the root).
    std::function<GameObject*(std::string_view path)> findObject;
    /// Finds an object by its automation id ({"id": n}); may be empty.
    std::function<GameObject*(int64_t id)> findById;
    /// Reference fields are filled once every object of the build exists.
    std::vector<std::function<void()>>* deferred = nullptr;
    /// Reports a reference that could not be resolved (after the build).
    std::function<void(const std::string& message)> reportError;

    void Defer(std::function<void()> fn) {
        if (deferred) {
            deferred->push_back(std::move(fn));
        } else {
            fn();
        }
    }
};

/// Names of an enum's values, in order from 0. Specialise with VM_ENUM_NAMES.
template <class E>
struct EnumNames;

/// A set of physics layers (bit i is layer i).
struct LayerMask {
    uint32_t bits = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static LayerMask Everything() { return {0xffffffffu}; }
    static LayerMask Only(int layer) { return {1u << layer}; }
    bool operator==(const LayerMask&) const = default;
};

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr FieldKind kKind = FieldKind::Bool;
    static std::string Expected() { return "true or false"; }
    static nlohmann::json Write(bool v) { return v; }
    static void Read(bool& v, const nlohmann::json& j, FieldContext&) {
        if (!j.is_boolean()) throw FieldError(Expected());
        v = j.get<bool>();
    }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static std::string Expected() { return "a whole number"; }
    static nlohmann::json Write(I v) { return v; }
    static void Read(I& v, const nlohmann::json& j, FieldContext&) {
        // A number the field cannot hold is refused, never wrapped or cast out of range.
        using Limits = std::numeric_limits<I>;
        bool fits = false;
        if (j.is_number_unsigned()) {
            fits = j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        } else if (j.is_number_integer()) {
            const int64_t n = j.get<int64_t>();
            fits = (!std::is_unsigned_v<I> || n >= 0) &&
                   (std::is_unsigned_v<I>
                        ? static_cast<uint64_t>(n) <= static_cast<uint64_t>(Limits::max())
                        : n >= static_cast<int64_t>(Limits::min()) &&
                              n <= static_cast<int64_t>(Limits::max()));
        } else if (j.is_number_float()) {
            const double d = j.get<double>();
            // max() + 1 is a power of two, so the comparison is exact for every width.
            fits = d >= static_cast<double>(Limits::min()) &&
                   d < static_cast<double>(Limits::max()) + 1.0 && d == std::trunc(d);
        } else {
            throw FieldError(Expected());
        }
        if (!fits)
            throw FieldError(std::string("a whole number from ") + std::to_string(Limits::min()) +
                             " to " + std::to_string(Limits::max()));
        v = j.is_number_float() ? static_cast<I>(j.get<double>()) : j.get<I>();
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static constexpr FieldKind kKind = FieldKind::Float;
    static std::string Expected() { return "a number"; }
    static nlohmann::json Write(F v) { return v; }
    static void Read(F& v, const nlohmann::json& j, FieldContext&) {
        if (!j.is_number()) throw FieldError(Expected());
        v = j.get<F>();
    }
};

template <>
struct FieldCodec<std::string> {
    static constexpr FieldKind kKind = FieldKind::String;
    static std::string Expected() { return "a string"; }
    static nlohmann::json Write(const std::string& v) { return v; }
    static void Read(std::string& v, const nlohmann::json& j, FieldContext&) {
        if (!j.is_string()) throw FieldError(Expected());
        v = j.get<std::string>();
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kKind = FieldKind::Enum;
    static std::string Expected() {
        std::string names;
        for (std::string_view n : EnumNames<E>::kNames)
            names += (names.empty() ? "" : ", ") + std::string(n);
        return "one of " + names + " or its number";
    }
    static nlohmann::json Write(E v) {
        const auto i = static_cast<size_t>(v);
        if (i < EnumNames<E>::kNames.size()) return std::string(EnumNames<E>::kNames[i]);
        return static_cast<int>(v);
    }
    static void Read(E& v, const nlohmann::json& j, FieldContext&) {
        const auto& names = EnumNames<E>::kNames;
        if (j.is_number_integer()) {
            const auto i = j.get<long long>();
            if (i < 0 || i >= static_cast<long long>(names.size())) throw FieldError(Expected());
            v = static_cast<E>(i);
            return;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == j.get<std::string>()) {
                    v = static_cast<E>(i);
                    return;
                }
            }
        }
        throw FieldError(Expected());
    }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr FieldKind kKind = FieldKind::Vec3;
    static std::string Expected() { return "{\"x\": number, \"y\": number, \"z\": number}"; }
    static nlohmann::json Write(const Vec3& v) { return {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    static void Read(Vec3& v, const nlohmann::json& j, FieldContext&) { v = Parse(j); }
    /// Accepts the object form and a three-number array; absent keys keep 0.
    static Vec3 Parse(const nlohmann::json& j);
};

template <>
struct FieldCodec<Vec2> {
    static constexpr FieldKind kKind = FieldKind::Vec2;
    static std::string Expected() { return "{\"x\": number, \"y\": number}"; }
    static nlohmann::json Write(const Vec2& v) { return {{"x", v.x}, {"y", v.y}}; }
    static void Read(Vec2& v, const nlohmann::json& j, FieldContext&);
};

/// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    static constexpr FieldKind kKind = FieldKind::Quat;
    static std::string Expected() { return "Euler degrees {\"x\": …, \"y\": …, \"z\": …}"; }
    static nlohmann::json Write(const Quat& q) { return FieldCodec<Vec3>::Write(QuatToEuler(q)); }
    static void Read(Quat& q, const nlohmann::json& j, FieldContext&) {
        try {
            q = EulerToQuat(FieldCodec<Vec3>::Parse(j));
        } catch (const FieldError&) {
            throw FieldError(Expected());  // name the rotation form, not the vector one
        }
    }
};

template <>
struct FieldCodec<Color> {
    static constexpr FieldKind kKind = FieldKind::Color;
    static std::string Expected() { return "[r, g, b, a] with channels 0..1"; }
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static void Read(Color& c, const nlohmann::json& j, FieldContext&);
};

template <>
struct FieldCodec<LayerMask> {
    static constexpr FieldKind kKind = FieldKind::LayerMask;
    static std::string Expected() { return "a bit mask number or a list of layer numbers"; }
    static nlohmann::json Write(const LayerMask& m) { return m.bits; }
    static void Read(LayerMask& m, const nlohmann::json& j, FieldContext&);
};

namespace detail {
nlohmann::json RefToJson(const Object* target);
}  // namespace detail

/// {"ref": "A/B"} names an object of the same template or scene; null clears.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr FieldKind kKind =
        std::is_same_v<T, GameObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static std::string Expected() {
        return std::is_same_v<T, GameObject>
                   ? "{\"ref\": \"path/of/object\"} or null"
                   : "{\"ref\": \"path/of/object\", \"component\": \"Type\"} or null";
    }
    static nlohmann::json Write(const Ref<T>& r) {
        return detail::RefToJson(dynamic_cast<const Object*>(r.Get()));
    }
    static void Read(Ref<T>& r, const nlohmann::json& j, FieldContext& ctx);
};

/// What a reference written in the data names: an object path or an automation
/// id, and maybe a component type. Decoded once; each copy resolves it again.
struct RefTarget {
    bool none = false;  // null: the field is cleared
    std::string path;   // empty when named by id
    int64_t id = -1;
    std::string component;  // empty: the first component of the field's type
    std::string where;      // "file: /json/path", for messages when it does not resolve
};

namespace detail {
/// How a message names the target: "\"A/B\"" or "id 7".
std::string RefName(const RefTarget& named);
}  // namespace detail

/// A field value decoded from the data when a definition is parsed.
struct FieldValue {
    virtual ~FieldValue() = default;
};

template <class S>
struct StoredValue final : FieldValue {
    explicit StoredValue(S v) : value(std::move(v)) {}
    S value;
};

/// How a field keeps a decoded value. Plain values keep the member's own type,
/// decoded on a scratch component so that codecs which change the current value
/// (an inline material over a base) start where a fresh component starts.
/// References keep what they name and resolve inside each copy.
template <class V>
struct FieldStore {
    using Stored = V;
    static Stored Decode(V& scratch, const nlohmann::json& j, FieldContext& ctx) {
        FieldCodec<V>::Read(scratch, j, ctx);
        return scratch;
    }
    static void Apply(V& member, const Stored& stored, FieldContext&) { member = stored; }
};

/// `Apply` of a reference defers its resolution; the stored value and `ctx` must
/// outlive the deferred calls (the template library keeps both until the build ends).
template <class T>
struct FieldStore<Ref<T>> {
    using Stored = RefTarget;
    static Stored Decode(Ref<T>& scratch, const nlohmann::json& j, FieldContext& ctx);
    static void Apply(Ref<T>& member, const Stored& stored, FieldContext& ctx);
};

namespace detail {
/// Reads each item of a JSON list with `read`, naming the failing item as the
/// list codec does.
template <class ReadItem>
void ReadListItems(const nlohmann::json& j, const std::string& expected, ReadItem&& read) {
    if (!j.is_array()) throw FieldError(expected);
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            read(i, j[i]);
        } catch (const FieldError& e) {
            throw FieldError(expected + " (item " + std::to_string(i) + ": expected " + e.what() +
                             ")");
        }
    }
}
}  // namespace detail

template <class T>
struct FieldCodec<std::vector<T>>;

/// Lists of references keep one reference description per item.
template <class T>
requires(!std::is_same_v<typename FieldStore<T>::Stored, T>) struct FieldStore<std::vector<T>> {
    using Stored = std::vector<typename FieldStore<T>::Stored>;
    static Stored Decode(std::vector<T>&, const nlohmann::json& j, FieldContext& ctx) {
        Stored out;
        T scratch{};
        detail::ReadListItems(j, FieldCodec<std::vector<T>>::Expected(),
                              [&](size_t, const nlohmann::json& item) {
                                  out.push_back(FieldStore<T>::Decode(scratch, item, ctx));
                              });
        return out;
    }
    static void Apply(std::vector<T>& member, const Stored& stored, FieldContext& ctx) {
        member.clear();
        member.resize(stored.size());  // items do not move again: deferred references point at them
        for (size_t i = 0; i < stored.size(); ++i) FieldStore<T>::Apply(member[i], stored[i], ctx);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    using Item = FieldCodec<T>;
    static constexpr FieldKind kKind = FieldKind::List;
    static std::string Expected() { return "a list of " + Item::Expected(); }
    static nlohmann::json Write(const std::vector<T>& v) {
        nlohmann::json out = nlohmann::json::array();
        for (const T& item : v) out.push_back(Item::Write(item));
        return out;
    }
    static void Read(std::vector<T>& v, const nlohmann::json& j, FieldContext& ctx) {
        if (!j.is_array()) throw FieldError(Expected());
        v.clear();
        v.resize(j.size());
        // Items live in the vector, which does not move again after this resize.
        detail::ReadListItems(j, Expected(), [&](size_t i, const nlohmann::json& item) {
            Item::Read(v[i], item, ctx);
        });
    }
};

}  // namespace vm

#define VM_ENUM_NAMES(Enum, ...)                            \
    template <>                                             \
    struct vm::EnumNames<Enum> {                            \
        static constexpr std::array kNames = {__VA_ARGS__}; \
    };
