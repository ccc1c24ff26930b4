#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vm {

class JointCommit;

/// The preferences store: integers, floats and strings by key, in one JSON file.
/// Absent keys read as 0 or "". Every write reaches the disk atomically before it
/// returns. A damaged file is kept aside and the store starts empty.
class Preferences {
  public:
    /// Writes go through `commit` when given, so that they can join a change that
    /// touches the save files too.
    explicit Preferences(std::filesystem::path file, JointCommit* commit = nullptr);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Every key as {"key": value}; ints and floats keep their kind.
    nlohmann::json ToJson() const;
    /// Sets each key of an object by the JSON kind of its value (null deletes it). A
    /// value the store cannot keep (a whole number beyond an int, a number beyond a
    /// float, a list, an object) refuses the whole call: nothing is set and the answer
    /// names the key ("/Gears: expected …"). Empty when every key was set and saved;
    /// a store that could not reach the disk says so.
    std::string SetFromJson(const nlohmann::json& values);
    const std::filesystem::path& file() const { return file_; }

  private:
    void Load();
    bool Save() const;
    void ClampWholeNumbers();
    const nlohmann::json* Find(std::string_view section, std::string_view key) const;
    void Put(const char* section, std::string_view key, nlohmann::json value);

    std::filesystem::path file_;
    JointCommit* commit_ = nullptr;
    bool saved_ = true;    // whether the last write reached the disk
    nlohmann::json data_;  // {"int": {...}, "float": {...}, "string": {...}}
};

/// Game code's view of the current engine's preferences.
class PlayerPrefs {
  public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool HasKey(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
};

}  // namespace vm
