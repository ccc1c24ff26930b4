/*
 * Keeps typed key-value settings in memory as one JSON document and writes the whole document
 * after each change. Loading checks the file's shape before taking anything from it, so the typed
 * getters can convert without checks of their own. Setters pass through Put, which keeps a key in
 * one section and records in saved_ how the write went. The static PlayerPrefs calls forward to
 * the store of the current engine.
 */
#include "platform/storage/preferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/joint_commit.h"

namespace vm {
namespace {
// The order matters where a loaded file has one key in several sections: ToJson lets the later
// section win.
constexpr const char* kSections[] = {"int", "float", "string"};

// All three sections must exist at all times, because Find indexes them on a const document, where
// a missing key is undefined behaviour.
nlohmann::json EmptyStore() {
    return {{"int", nlohmann::json::object()},
            {"float", nlohmann::json::object()},
            {"string", nlohmann::json::object()}};
}

// Why a parsed store cannot be used; empty when it can.
ContentError CheckShape(const nlohmann::json& j) {
    ContentError error;
    ContentReader store(j, error);
    if (!store.IsObject()) return error;
    for (const char* section : kSections) {
        ContentReader entries = store.Object(section);
        if (!entries.ok()) break;
        for (const auto& [key, value] : entries.json().items()) {
            ContentReader entry = entries.Field(key);
            int64_t whole = 0;
            float number = 0;
            std::string text;
            // The string_view makes this compare characters rather than pointers. Reading into 64
            // bits lets a number too big for an int pass, to be clamped later instead of
            // condemning the file.
            if (section == std::string_view("int")) entry.AsInt(whole);
            if (section == std::string_view("float")) entry.AsNumber(number);
            if (section == std::string_view("string")) entry.AsString(text);
        }
    }
    return error;
}
}  // namespace

// The store does not own `commit`, which must outlive it. Load runs in the body, once data_
// already holds its empty sections.
Preferences::Preferences(std::filesystem::path file, JointCommit* commit)
    : file_(std::move(file)), commit_(commit), data_(EmptyStore()) {
    Load();
}

void Preferences::Load() {
    auto text = ReadWholeFile(file_);
    if (!text) return;  // first run
    ContentError error;
    auto parsed = ParseJson(*text, error);
    if (parsed) error = CheckShape(*parsed);
    if (error) {
        // data_ is still the empty store here, so the run goes on with defaults. Moving the file
        // first keeps the next save from overwriting it.
        MoveAsideDamaged(file_, error.Message());
        return;
    }
    for (const char* section : kSections) {
        // Only the known sections are taken over, so anything else at the top of the file is gone
        // after the next save.
        if (parsed->contains(section)) data_[section] = (*parsed)[section];
    }
    ClampWholeNumbers();
}

// The game reads whole numbers as ints: one beyond that range is held at its edge,
// rather than wrapping (9223372036854775807 would read as -1).
void Preferences::ClampWholeNumbers() {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    for (auto& [key, value] : data_["int"].items()) {
        const int64_t whole = value.get<int64_t>();
        if (whole >= lo && whole <= hi) continue;
        // For example, 3000000000 becomes 2147483647. Only memory changes here; the file follows
        // with the next save.
        value = std::clamp(whole, lo, hi);
        Log::Warning(Concat(file_.string(), ": /int/", key, ": ", whole,
                            " is beyond a 32-bit whole number; read as ", value.get<int64_t>()));
    }
}

// With a JointCommit and an open joint change, true means that the text is held, not yet that it
// is on disk.
bool Preferences::Save() const {
    const std::string text =
        data_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return commit_ ? commit_->Write(file_, text) : WriteFileAtomic(file_, text);
}

// The pointer leads into data_ and is good only until the store changes, so the getters copy the
// value at once.
const nlohmann::json* Preferences::Find(std::string_view section, std::string_view key) const {
    const auto& s = data_[std::string(section)];
    auto it = s.find(std::string(key));
    return it == s.end() ? nullptr : &*it;
}

// A key stored under another kind is not converted: after SetFloat, GetInt on the same key returns
// the fallback.
int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto* v = Find("int", key);
    return v ? v->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto* v = Find("float", key);
    return v ? v->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto* v = Find("string", key);
    return v ? v->get<std::string>() : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    for (const char* section : kSections) {
        if (Find(section, key)) return true;
    }
    return false;
}

void Preferences::Put(const char* section, std::string_view key, nlohmann::json value) {
    // A key holds one kind at a time, as a value written anew replaces the old.
    for (const char* other : kSections) data_[other].erase(std::string(key));
    // Memory keeps the new value even when the save fails, so this run reads it and the next
    // successful save includes it.
    data_[section][std::string(key)] = std::move(value);
    saved_ = Save();
}

void Preferences::SetInt(std::string_view key, int value) {
    Put("int", key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
    // JSON has no infinity: the file would hold null and read back as damaged, losing
    // every other key with it.
    if (!std::isfinite(value)) {
        Log::Error(Concat("preference \"", key, "\" not set: ", value, " is not a finite number"));
        // The earlier value of the key stays, and nothing is written.
        return;
    }
    Put("float", key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    Put("string", key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    // Erasing an absent key is harmless, so no lookup is needed, but the store is saved even if
    // nothing was removed.
    for (const char* section : kSections) data_[section].erase(std::string(key));
    saved_ = Save();
}

void Preferences::DeleteAll() {
    data_ = EmptyStore();
    saved_ = Save();
}

nlohmann::json Preferences::ToJson() const {
    // Starting from an explicit object makes an empty store come out as {} rather than null.
    nlohmann::json all = nlohmann::json::object();
    for (const char* section : kSections) {
        for (const auto& [key, value] : data_[section].items()) all[key] = value;
    }
    return all;
}

// Works in two passes over the same object: the first only checks, the second goes through the
// ordinary setters, so each key causes its own save.
std::string Preferences::SetFromJson(const nlohmann::json& values) {
    // Every value is checked before any is set, so a refused call changes nothing.
    ContentError fault;
    ContentReader all(values, fault);
    if (!all.IsObject()) return fault.Message();
    for (const auto& [key, value] : values.items()) {
        ContentReader entry = all.Field(key);
        // The target is an int here, unlike in CheckShape, so a whole number beyond that range is
        // a fault and not clamped.
        int whole = 0;
        float number = 0;
        // Integers are tested first because is_number is true for them too: 3 is stored as an int
        // and 3.0 as a float.
        if (value.is_number_integer()) {
            entry.AsInt(whole);
        } else if (value.is_number()) {
            entry.AsNumber(number);
        } else if (!value.is_string() && !value.is_null()) {
            entry.Fail(Concat("a number, a string or null, got ", JsonForMessage(value)));
        }
    }
    if (fault) return fault.Message();
    for (const auto& [key, value] : values.items()) {
        if (value.is_number_integer()) {
            SetInt(key, value.get<int>());
        } else if (value.is_number()) {
            SetFloat(key, value.get<float>());
        } else if (value.is_string()) {
            SetString(key, value.get<std::string>());
        } else {
            DeleteKey(key);
        }
    }
    // saved_ tells of the last save only. That is enough, since each save writes the whole store
    // and a late success covers earlier failures. An empty object saves nothing and so reports the
    // previous outcome.
    if (!saved_)
        return Concat("set, but ", file_.string(), " could not be saved (the log says why)");
    return {};
}

// These calls look up the engine each time and keep no reference, so they follow a change of the
// current engine.
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Engine::Current().prefs().GetInt(key, fallback);
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Engine::Current().prefs().GetFloat(key, fallback);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Engine::Current().prefs().GetString(key, fallback);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Engine::Current().prefs().HasKey(key);
}
// The setters return nothing; a failed save shows only in the log and in the store's own state.
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Engine::Current().prefs().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Engine::Current().prefs().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Engine::Current().prefs().SetString(key, value);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Engine::Current().prefs().DeleteKey(key);
}

}  // namespace vm
