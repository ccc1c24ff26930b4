/*
 * Converts the save records to and from JSON. Gears and stars are flat lists of booleans that
 * share ReadGrid(), while GridFromArray() and ArrayFromGrid() change such a list into rows per
 * level and back; upgrades are a list of any length. Each FromJson() clears its list before
 * filling it, so after a failure the old contents are gone and the new ones may be partial: use
 * the record only when true is returned.
 */
#include "data/save_records.h"

#include <limits>

#include "platform/core/content_reader.h"
#include "platform/core/text.h"

namespace {

// {"key": [84 × true/false]}
bool ReadGrid(const nlohmann::json& j, const char* key, std::vector<bool>& out,
              std::string& error) {
    vm::ContentError fault;
    vm::ContentReader file(j, fault);
    vm::ContentReader list = file.Required().Array(key);
    // The length is judged only once the document is an object and the list reads well, so a wrong
    // kind is not reported as a wrong count.
    if (file.IsObject() && list.ok() && list.size() != static_cast<size_t>(kGridEntries)) {
        list.Fail(vm::Concat(kGridEntries, " entries, not ", list.size()));
    }
    out.clear();
    for (size_t i = 0; i < list.size() && !fault; ++i) {
        bool entry = false;
        if (list.Item(i).AsBool(entry)) out.push_back(entry);
    }
    // Assigned on success too, so a message left from an earlier read does not linger.
    error = fault.Message();
    return !fault;
}

// {"heroName": 0, "healthLevel": …, "energyLevel": …, "actionLevel": …}
bool ReadUpgrade(vm::ContentReader r, HeroUpgrade& out) {
    constexpr int kMost = std::numeric_limits<int>::max();
    int hero = 0;
    if (!r.IsObject()) return false;
    vm::ContentReader need = r.Required();
    // The chain stops at the first bad field. `out` may then be partly filled, but the false
    // result keeps the caller from adding it. The range 0 to 2 matches the values of HeroName,
    // which the cast below relies on.
    need.Int("heroName", hero, 0, 2) && need.Int("healthLevel", out.healthLevel, 0, kMost) &&
        need.Int("energyLevel", out.energyLevel, 0, kMost) &&
        need.Int("actionLevel", out.actionLevel, 0, kMost);
    out.heroName = static_cast<HeroName>(hero);
    return r.ok();
}

}  // namespace

// Entries past the 84th are ignored, and a short list leaves the remaining cells false.
LevelGrid GridFromArray(const std::vector<bool>& entries) {
    LevelGrid grid{};
    for (size_t i = 0; i < entries.size() && i < static_cast<size_t>(kGridEntries); ++i) {
        // Index 7 goes to row 7 / 3 = 2, column 7 % 3 = 1: the second entry of level 3.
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

// One record for each hero, with the levels left at HeroUpgrade's initial 0.
UpgradesList UpgradesList::Default() {
    return {{{HeroName::AlieonorTheMessenger},
             {HeroName::PiereTheBlacksmith},
             {HeroName::LambertTheWizard}}};
}

bool UpgradesList::FromJson(const nlohmann::json& j, UpgradesList& out, std::string& error) {
    vm::ContentError fault;
    vm::ContentReader file(j, fault);
    vm::ContentReader list = file.Required().Array("upgrades");
    out.upgrades.clear();
    for (size_t i = 0; file.IsObject() && i < list.size() && !fault; ++i) {
        HeroUpgrade upgrade;
        // Records are kept in file order, and two for the same hero are not merged.
        if (ReadUpgrade(list.Item(i), upgrade)) out.upgrades.push_back(upgrade);
    }
    error = fault.Message();
    return !fault;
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
