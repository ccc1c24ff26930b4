#pragma once
// The records of the three save files. They are written with their keys in
// declaration order and no extra whitespace, enums as their numbers.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/shared_types.h"

inline constexpr int kLevelCount = 28;
inline constexpr int kEntriesPerLevel = 3;
inline constexpr int kGridEntries = kLevelCount * kEntriesPerLevel;

/// A per-level grid: 28 rows (level − 1) of three entries, kept row-major in files.
using LevelGrid = std::array<std::array<bool, kEntriesPerLevel>, kLevelCount>;
LevelGrid GridFromArray(const std::vector<bool>& entries);
std::vector<bool> ArrayFromGrid(const LevelGrid& grid);

/// "/Grs.json": true while the gear of a level's column is still to be collected.
struct GearsSerializableArray {
    std::vector<bool> gearsArray;
    static GearsSerializableArray Default();
    static bool FromJson(const nlohmann::json& j, GearsSerializableArray& out, std::string& error);
    nlohmann::ordered_json ToJson() const;
};

/// "/Strs.json": true once that star of a level is earned.
struct StarsSerializable {
    std::vector<bool> starsArray;
    static StarsSerializable Default();
    static bool FromJson(const nlohmann::json& j, StarsSerializable& out, std::string& error);
    nlohmann::ordered_json ToJson() const;
};

struct HeroUpgrade {
    HeroName heroName = HeroName::AlieonorTheMessenger;
    int healthLevel = 0;
    int energyLevel = 0;
    int actionLevel = 0;
};

/// "/Upgr.json": how far each hero is upgraded. A list of any length is sound:
/// heroes walk all of it, so a hero with two records or none loses nothing bought.
struct UpgradesList {
    std::vector<HeroUpgrade> upgrades;
    static UpgradesList Default();
    static bool FromJson(const nlohmann::json& j, UpgradesList& out, std::string& error);
    nlohmann::ordered_json ToJson() const;
};
