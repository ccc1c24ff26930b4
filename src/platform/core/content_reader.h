#pragma once
// The one way content is read from JSON: text to a value without a single escaping
// exception, then typed fields that name their JSON path when they do not fit. Saves,
// preferences, assets, replays and walkthroughs all read through here, so a number like
// 1e400 or a string where a number belongs is a content error, never a crash.

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/text.h"

namespace vm {

/// Arrays and objects may nest this deep in any content file. Real content stays far
/// below; the limit keeps a hostile file from exhausting the stack of code that walks it.
inline constexpr int kMaxJsonDepth = 128;

/// The first problem met while reading a value: its JSON path and what was expected.
struct ContentError {
    std::string path;  // "/layers/2/freq"; empty for the whole value
    std::string what;  // "expected a number from 0 to 20000, got -3"

    explicit operator bool() const { return !what.empty(); }
    /// "/layers/2/freq: expected …", or just the text for the whole value.
    std::string Message() const;
    /// The same with the file first: "Audio/Jump.json: /layers/2/freq: expected …".
    std::string In(std::string_view file) const;
};

/// Parses JSON text. Bad syntax, invalid UTF-8, numbers beyond a double (1e400) and
/// nesting past kMaxJsonDepth give nullopt and "not valid JSON at line L, column C: …"
/// in `error`; nothing throws.
std::optional<nlohmann::json> ParseJson(std::string_view text, ContentError& error);
/// Reads and parses a file; a missing or unreadable file is an error too.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, ContentError& error);

/// A value printed for a message: one line, at most `limit` bytes, invalid UTF-8 replaced.
std::string JsonForMessage(const nlohmann::json& j, size_t limit = 60);
/// `text` with every byte that is not valid UTF-8 replaced by U+FFFD, so that it can
/// travel in a JSON reply or a log line.
std::string ValidUtf8(std::string_view text);

/// Reads typed values out of one JSON value, each error naming its JSON path.
/// The first problem is kept in the shared ContentError and every later read does
/// nothing, so a parser reads straight through and checks ok() once.
///
/// Key reads (Number, Int, …) leave `out` alone when the key is absent, unless the
/// reader came from Required(). Nothing here throws.
class ContentReader {
  public:
    /// Reads `j`, which sits at `path` in its file ("" for the whole file).
    ContentReader(const nlohmann::json& j, ContentError& error, std::string path = {});

    bool ok() const { return !*error_; }
    const nlohmann::json& json() const { return *j_; }
    const std::string& path() const { return path_; }
    ContentError& error() const { return *error_; }
    /// True when the key this reader stands for is not in the file.
    bool absent() const { return absent_; }
    /// True when this is an object holding `key`.
    bool Has(std::string_view key) const;
    /// Entries of an array (0 for anything else).
    size_t size() const { return j_->is_array() ? j_->size() : 0; }

    /// The same reader whose key reads fail on an absent key.
    ContentReader Required() const;

    // The value itself.
    bool IsObject();
    bool IsArray();
    bool AsNumber(float& out, float min = std::numeric_limits<float>::lowest(),
                  float max = std::numeric_limits<float>::max());
    bool AsNumber(double& out, double min = std::numeric_limits<double>::lowest(),
                  double max = std::numeric_limits<double>::max());
    template <class I>
    bool AsInt(I& out, I min = std::numeric_limits<I>::min(),
               I max = std::numeric_limits<I>::max());
    bool AsBool(bool& out);
    bool AsString(std::string& out);
    /// {"x": …, "y": …, "z": …}; absent coordinates keep their value.
    bool AsVec3(Vec3& out);
    /// A string out of `names`; `out` becomes its index.
    template <class E, size_t N>
    bool AsChoice(E& out, const std::array<const char*, N>& names);

    // A key of this object.
    bool Number(std::string_view key, float& out, float min = std::numeric_limits<float>::lowest(),
                float max = std::numeric_limits<float>::max());
    bool Number(std::string_view key, std::optional<float>& out,
                float min = std::numeric_limits<float>::lowest(),
                float max = std::numeric_limits<float>::max());
    template <class I>
    bool Int(std::string_view key, I& out, I min = std::numeric_limits<I>::min(),
             I max = std::numeric_limits<I>::max());
    bool Bool(std::string_view key, bool& out);
    bool String(std::string_view key, std::string& out);
    bool Vec3(std::string_view key, vm::Vec3& out);
    template <class E, size_t N>
    bool Choice(std::string_view key, E& out, const std::array<const char*, N>& names);

    /// The value under `key` (null when absent; a Required() reader fails then).
    ContentReader Field(std::string_view key);
    /// The object or array under `key`; absent reads as empty unless Required().
    ContentReader Object(std::string_view key);
    ContentReader Array(std::string_view key);
    /// Entry `index` of this array; `index` must be below size().
    ContentReader Item(size_t index) const;
    /// Fails on the first key that is not in `allowed`.
    bool Keys(std::span<const std::string_view> allowed);
    bool Keys(std::initializer_list<std::string_view> allowed) {
        return Keys(std::span<const std::string_view>(allowed.begin(), allowed.size()));
    }

    /// Records a problem at this value, or at its `key`, unless one is already kept.
    /// `expected` reads after "expected ": "a hero number from 0 to 2".
    bool Fail(std::string_view expected);
    bool Fail(std::string_view key, std::string_view expected);
    /// A problem worded in full ("no such template"), without "expected".
    bool Report(std::string_view what);

  private:
    static const nlohmann::json& AbsentValue();
    /// The value under `key`, or nullptr (failing when required) if there is none.
    const nlohmann::json* Find(std::string_view key, std::string_view expected);
    ContentReader Child(std::string_view key, const nlohmann::json* j) const;
    bool AsInteger(int64_t& out, int64_t min, int64_t max);
    bool FailGot(std::string_view expected);
    static std::string ChoiceList(const char* const* names, size_t count);
    bool AsChoiceIndex(size_t& out, const char* const* names, size_t count);

    const nlohmann::json* j_;
    ContentError* error_;
    std::string path_;
    bool required_ = false;
    bool absent_ = false;  // a key that is not there, read as empty
};

template <class I>
bool ContentReader::AsInt(I& out, I min, I max) {
    static_assert(std::is_integral_v<I> && sizeof(I) <= sizeof(int64_t) &&
                      static_cast<uint64_t>(std::numeric_limits<I>::max()) <=
                          static_cast<uint64_t>(std::numeric_limits<int64_t>::max()),
                  "whole numbers are read through int64_t");
    int64_t value = 0;
    if (!AsInteger(value, static_cast<int64_t>(min), static_cast<int64_t>(max))) return false;
    out = static_cast<I>(value);
    return true;
}

template <class I>
bool ContentReader::Int(std::string_view key, I& out, I min, I max) {
    const nlohmann::json* v = Find(key, "a whole number");
    return v ? Child(key, v).AsInt(out, min, max) : ok();
}

template <class E, size_t N>
bool ContentReader::AsChoice(E& out, const std::array<const char*, N>& names) {
    size_t index = 0;
    if (!AsChoiceIndex(index, names.data(), N)) return false;
    out = static_cast<E>(index);
    return true;
}

template <class E, size_t N>
bool ContentReader::Choice(std::string_view key, E& out, const std::array<const char*, N>& names) {
    const nlohmann::json* v = Find(key, Concat("one of ", ChoiceList(names.data(), N)));
    return v ? Child(key, v).AsChoice(out, names) : ok();
}

}  // namespace vm
