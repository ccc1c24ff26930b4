/*
 * Checks the way of bought upgrades from Upgr.json into the heroes, and the rules UpgradeManager
 * keeps on levels and prices. The hero test opens the same level twice, first without a save and
 * then with one, and expects each value to grow by its increment times the level. The owner tests
 * need no scene: they create an UpgradeManager on an empty object and look at its answers and the
 * file. A prepared save must be written before the level is opened or the manager is made.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "core/panel_level_fixture.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "progress/save_file.h"
#include "progress/upgrade_manager.h"

namespace vm::test {
namespace {

// Replaces the whole file. The temporary stream closes at the end of the statement, so the next
// reader finds the complete text.
void WriteUpgrades(const nlohmann::json& upgrades) {
    std::ofstream(SaveFilePath("/Upgr.json")) << nlohmann::json{{"upgrades", upgrades}}.dump();
}

// Each inner pair starts with a string, so the JSON library builds an object from this list. A
// braced list of such records, as the tests pass to WriteUpgrades, becomes an array instead.
nlohmann::json Record(int hero, int health, int energy, int action) {
    return {{"heroName", hero},
            {"healthLevel", health},
            {"energyLevel", energy},
            {"actionLevel", action}};
}

/// What an upgrade changes in a hero, read after its first frame.
struct Strength {
    float health, fatigue, action;
};

class HeroUpgradesTest : public PanelLevelTest {
  protected:
    // Copies the numbers out by hero name, so they can still be compared after another level has
    // replaced the heroes.
    std::map<HeroName, Strength> Read() const {
        std::map<HeroName, Strength> out;
        for (Hero* hero : FindObjectsOfType<Hero>()) {
            // The action upgrade raises power for Piere and Lambert but the acceleration time for
            // Nora.
            float action = hero->power;
            if (auto* nora = dynamic_cast<AlienorTheMessenger*>(hero))
                action = nora->accelerationTime;
            out[hero->GetHeroName()] = {hero->health, hero->fatigue, action};
        }
        return out;
    }
    static float ActionIncrement(const Hero& hero) {
        if (auto* nora = dynamic_cast<const AlienorTheMessenger*>(&hero))
            return nora->accelerationIncrement;
        if (auto* piere = dynamic_cast<const PiereTheBlacksmith*>(&hero))
            return piere->powerIncrement;
        // A cast to a reference throws for any other kind of hero, so a new one cannot slip
        // through with a wrong increment.
        return dynamic_cast<const LambertTheWizard&>(hero).powerIncrement;
    }
};

TEST_F(HeroUpgradesTest, EveryHeroStartsALevelWithItsBoughtUpgrades) {
    Open("Level5");
    const std::map<HeroName, Strength> plain = Read();
    ASSERT_EQ(plain.size(), 3u);

    // Levels differ within each record, so a mix-up of health, energy and action would show. Nora
    // gains one health step, two of fatigue and three of action; Lambert's energy of 0 must leave
    // his fatigue unchanged.
    WriteUpgrades({Record(0, 1, 2, 3), Record(1, 2, 3, 1), Record(2, 5, 0, 4)});
    Open("Level5");
    const std::map<HeroName, Strength> upgraded = Read();
    // The same levels by hero, in the order health, energy, action. The energy level is the one
    // that raises fatigue.
    const std::map<HeroName, std::array<int, 3>> levels = {
        {HeroName::AlieonorTheMessenger, {1, 2, 3}},
        {HeroName::PiereTheBlacksmith, {2, 3, 1}},
        {HeroName::LambertTheWizard, {5, 0, 4}}};
    for (Hero* hero : FindObjectsOfType<Hero>()) {
        const HeroName name = hero->GetHeroName();
        const auto& l = levels.at(name);
        SCOPED_TRACE(EnumName(name));
        EXPECT_FLOAT_EQ(upgraded.at(name).health,
                        plain.at(name).health + hero->healthLevelIncrement * l[0]);
        EXPECT_FLOAT_EQ(upgraded.at(name).fatigue,
                        plain.at(name).fatigue + hero->fatigueLevelIncrement * l[1]);
        EXPECT_FLOAT_EQ(upgraded.at(name).action,
                        plain.at(name).action + ActionIncrement(*hero) * l[2]);
        // With an increment of zero the health comparison above would hold even if no upgrade were
        // applied.
        EXPECT_GT(hero->healthLevelIncrement, 0);
        // The raised values are the hero's maxima.
        EXPECT_FLOAT_EQ(hero->initialHealth, hero->health);
        EXPECT_FLOAT_EQ(hero->initialFatigue, hero->fatigue);
    }
}

class UpgradeOwnerTest : public EngineTest {
  protected:
    UpgradeManager* Make() {
        return engine->CreateGameObject("Upgrades")->AddComponent<UpgradeManager>();
    }
};

// The price is asked before each raise, so level 0 costs 1 and level 4 costs 5. The other tracks
// must stay at 0, both Piere's health and Lambert's energy.
TEST_F(UpgradeOwnerTest, EachLevelCostsOneGearMoreThanTheLast) {
    UpgradeManager* owner = Make();
    for (int level = 0; level < UpgradeManager::kTopLevel; ++level) {
        EXPECT_EQ(owner->CostOf(HeroName::PiereTheBlacksmith, UpgradeType::Energy), level + 1);
        owner->SetNewParameter(UpgradeType::Energy, HeroName::PiereTheBlacksmith);
    }
    EXPECT_EQ(owner->LevelOf(HeroName::PiereTheBlacksmith, UpgradeType::Energy), 5);
    EXPECT_EQ(owner->LevelOf(HeroName::PiereTheBlacksmith, UpgradeType::Health), 0);
    EXPECT_EQ(owner->LevelOf(HeroName::LambertTheWizard, UpgradeType::Energy), 0);
    std::ifstream in(SaveFilePath("/Upgr.json"));
    const nlohmann::json file = nlohmann::json::parse(in);
    EXPECT_EQ(file["upgrades"][1]["energyLevel"], 5);
}

// A health level of 9 comes back as 5, the top of the track, while the levels within range, 2 and
// 5, are kept. The correction is also written to the file.
TEST_F(UpgradeOwnerTest, ALevelBeyondTheTrackIsBroughtBackAndNamed) {
    WriteUpgrades({Record(0, 9, 0, 0), Record(1, 0, 2, 0), Record(2, 0, 0, 5)});
    ::testing::internal::CaptureStderr();
    // The correction happens while the manager is being made, so the capture of stderr has to
    // surround this call.
    UpgradeManager* owner = Make();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(owner->LevelOf(HeroName::AlieonorTheMessenger, UpgradeType::Health), 5);
    EXPECT_EQ(owner->LevelOf(HeroName::PiereTheBlacksmith, UpgradeType::Energy), 2);
    // The message gives the file and the JSON path of the value, where 0 is the position of the
    // record in the list.
    EXPECT_NE(log.find("Upgr.json: /upgrades/0/healthLevel"), std::string::npos) << log;
    std::ifstream in(SaveFilePath("/Upgr.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["upgrades"][0]["healthLevel"], 5);
}

}  // namespace
}  // namespace vm::test
