/*
 * Holds the upgrade levels of the heroes in memory, and SetNewParameter writes the whole list back
 * after raising one. Reading goes through OpenUpgrades, which brings levels into 0 to 5 and saves
 * a corrected list, so both Awake and CurrentUpgrades start from levels in range. Price and level
 * lookups then work on the list in memory.
 */
#include "progress/upgrade_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/storage/platform_info.h"
#include "progress/save_file.h"

VM_REGISTER_COMPONENT(UpgradeManager, vm::Component)

namespace {
SaveFile<UpgradesList> UpgradesFile() {
    return SaveFile<UpgradesList>("/Upgr.json");
}

// Returns a reference into the record, so that callers can change the level in place; Action
// shares the final return, which gives every path a value.
int& Track(HeroUpgrade& u, UpgradeType type) {
    switch (type) {
        case UpgradeType::Health:
            return u.healthLevel;
        case UpgradeType::Energy:
            return u.energyLevel;
        case UpgradeType::Action:
            break;
    }
    return u.actionLevel;
}

int TrackOf(HeroUpgrade u, UpgradeType type) {
    return Track(u, type);
}

UpgradesList OpenUpgrades() {
    UpgradesList upgrades = UpgradesFile().Open();
    if (UpgradeManager::KeepInRange(upgrades)) UpgradesFile().Save(upgrades);
    return upgrades;
}
}  // namespace

bool UpgradeManager::KeepInRange(UpgradesList& upgrades) {
    bool changed = false;
    for (size_t i = 0; i < upgrades.upgrades.size(); ++i) {
        for (UpgradeType type : {UpgradeType::Health, UpgradeType::Energy, UpgradeType::Action}) {
            int& level = Track(upgrades.upgrades[i], type);
            const int kept = std::clamp(level, 0, kTopLevel);
            if (kept == level) continue;
            // The names are picked by the enum's number, so their order has to match UpgradeType.
            // A level of 7 is logged and kept as 5, one of -1 as 0.
            static constexpr const char* kKeys[] = {"healthLevel", "energyLevel", "actionLevel"};
            vm::Log::Content("Upgr.json",
                             vm::Concat("/upgrades/", i, "/", kKeys[static_cast<int>(type)]),
                             vm::Concat("expected a level from 0 to ", kTopLevel, ", got ", level,
                                        "; it is kept as ", kept));
            level = kept;
            changed = true;
        }
    }
    return changed;
}

std::vector<HeroUpgrade> UpgradeManager::CurrentUpgrades() {
    if (Instance) return Instance->GetHeroUpgrades();
    return OpenUpgrades().upgrades;
}

void UpgradeManager::Awake() {
    Instance.Claim(*this);
    list = OpenUpgrades();
    vm::QualitySettings::SetQualityLevel(kQualityPreset);
}

void UpgradeManager::OnDestroy() {
    Instance.Release(*this);
}

int UpgradeManager::LevelOf(HeroName hero, UpgradeType type) const {
    // Searching from the back makes the last record win when a hero has several; a hero without
    // one is at level 0.
    for (auto it = list.upgrades.rbegin(); it != list.upgrades.rend(); ++it) {
        if (it->heroName == hero) return TrackOf(*it, type);
    }
    return 0;
}

// Raises every record of the hero, so the last one, which LevelOf reads, goes up too. There is no
// upper limit here: the caller has to stop at kTopLevel, as UpgradeButton does.
void UpgradeManager::SetNewParameter(UpgradeType type, HeroName hero) {
    for (HeroUpgrade& u : list.upgrades) {
        if (u.heroName == hero) ++Track(u, type);
    }
    SaveToFile();
}

void UpgradeManager::SaveToFile() {
    UpgradesFile().Save(list);
}
