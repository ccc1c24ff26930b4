#include "data/save_records.h"

#include "platform/core/text.h"

namespace {

bool ReadGrid(const nlohmann::json& j, const char* key, std::vector<bool>& out,
              std::string& error) {
    if (!j.is_object() || !j.contains(key))
        return error = vm::Concat("expected an object with \"", key, "\""), false;
    const nlohmann::json& list = j[key];
    if (!list.is_array() || list.size() != static_cast<size_t>(kGridEntries)) {
        return error = vm::Concat("\"", key, "\" must hold ", kGridEntries, " entries"), false;
    }
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_boolean())
            return error = vm::Concat("\"", key, "\" entry ", i, " is not true or false"), false;
        out.push_back(list[i].get<bool>());
    }
    return true;
}

bool ReadLevel(const nlohmann::json& j, const char* key, int& out, std::string& error,
               size_t index) {
    if (!j.contains(key) || !j[key].is_number_integer()) {
        return error = vm::Concat("upgrade ", index, ": \"", key, "\" must be a whole number"),
               false;
    }
    out = j[key].get<int>();
    return true;
}

}  // namespace

LevelGrid GridFromArray(const std::vector<bool>& entries) {
    LevelGrid grid{};
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kGridEntries); ++i) {
        grid[i / kEntriesPerLevel][i % kEntriesPerLevel] = entries[i];
    }
    return grid;
}

std::vector<bool> ArrayFromGrid(const LevelGrid& grid) {
    std::vector<bool> entries;
    entries.reserve(kGridEntries);
    for (const auto& row : grid) entries.insert(entries.end(), row.begin(), row.end());
    return entries;
}

GearsSerializableArray GearsSerializableArray::Default() {
    return {std::vector<bool>(kGridEntries, true)};
}

bool GearsSerializableArray::FromJson(const nlohmann::json& j, GearsSerializableArray& out,
                                      std::string& error) {
    return ReadGrid(j, "gearsArray", out.gearsArray, error);
}

nlohmann::ordered_json GearsSerializableArray::ToJson() const {
    return {{"gearsArray", gearsArray}};
}

StarsSerializable StarsSerializable::Default() {
    return {std::vector<bool>(kGridEntries, false)};
}

bool StarsSerializable::FromJson(const nlohmann::json& j, StarsSerializable& out,
                                 std::string& error) {
    return ReadGrid(j, "starsArray", out.starsArray, error);
}

nlohmann::ordered_json StarsSerializable::ToJson() const {
    return {{"starsArray", starsArray}};
}

UpgradesList UpgradesList::Default() {
    return {{{HeroName::AlieonorTheMessenger},
             {HeroName::PiereTheBlacksmith},
             {HeroName::LambertTheWizard}}};
}

bool UpgradesList::FromJson(const nlohmann::json& j, UpgradesList& out, std::string& error) {
    if (!j.is_object() || !j.contains("upgrades") || !j["upgrades"].is_array()) {
        return error = "expected an object with the list \"upgrades\"", false;
    }
    out.upgrades.clear();
    const nlohmann::json& list = j["upgrades"];
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& u = list[i];
        if (!u.is_object()) return error = vm::Concat("upgrade ", i, " is not an object"), false;
        HeroUpgrade h;
        int hero = 0;
        if (!ReadLevel(u, "heroName", hero, error, i) ||
            !ReadLevel(u, "healthLevel", h.healthLevel, error, i) ||
            !ReadLevel(u, "energyLevel", h.energyLevel, error, i) ||
            !ReadLevel(u, "actionLevel", h.actionLevel, error, i)) {
            return false;
        }
        if (hero < 0 || hero > 2)
            return error = vm::Concat("upgrade ", i, ": no hero number ", hero), false;
        h.heroName = static_cast<HeroName>(hero);
        out.upgrades.push_back(h);
    }
    return true;
}

nlohmann::ordered_json UpgradesList::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const HeroUpgrade& u : upgrades) {
        list.push_back({{"heroName", static_cast<int>(u.heroName)},
                        {"healthLevel", u.healthLevel},
                        {"energyLevel", u.energyLevel},
                        {"actionLevel", u.actionLevel}});
    }
    return {{"upgrades", list}};
}
