#pragma once
#include <vector>

#include "data/save_records.h"
#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

/// How far each hero is upgraded ("/Upgr.json"): health, energy and action, each
/// bought level by level for gears. The heroes of a level read it when they start.
class UpgradeManager : public vm::Component {
  public:
    static constexpr vm::Singleton<UpgradeManager> Instance{};
    static constexpr int kTopLevel = 5;
    static constexpr int kQualityPreset = 0;

    UpgradesList list;

    /// The upgrades of the heroes: from the scene's owner, or read from the file
    /// where a scene has none.
    static std::vector<HeroUpgrade> CurrentUpgrades();
    const std::vector<HeroUpgrade>& GetHeroUpgrades() const { return list.upgrades; }
    /// The level of a hero's track (of its last record, as the price reads it).
    int LevelOf(HeroName hero, UpgradeType type) const;
    /// The gears the next level of a track costs: one more than its level.
    int CostOf(HeroName hero, UpgradeType type) const { return LevelOf(hero, type) + 1; }
    /// Adds one level to a hero's track and saves.
    void SetNewParameter(UpgradeType type, HeroName hero);
    void SaveToFile();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<UpgradeManager>&) {}

    /// Levels beyond the tracks' 0 to 5 are brought back into them, each named in
    /// the log; true when something was changed.
    static bool KeepInRange(UpgradesList& upgrades);
};
