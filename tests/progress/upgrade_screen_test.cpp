/*
 * Plays the upgrade screen through its buttons and checks the result in the labels, the gear
 * count, UpgradeManager and the file. OpenScreen prepares the saved state and loads the scene; the
 * tests then click objects by path. The number of completed levels decides who stands on the
 * plate: Nora alone after one, Piere as well after two, and Lambert after three. A purchase goes
 * to the hero at the front, so the buying tests turn once to reach Piere before they open the
 * Energy panel.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "progress/menu_flow_fixture.h"
#include "progress/save_file.h"
#include "progress/upgrade_manager.h"
#include "ui/active_hero_trigger.h"
#include "ui/change_hero.h"

namespace vm::test {
namespace {

constexpr const char* kPanel = "UpgradeCanvas/InformationalPanel";

class UpgradeScreenTest : public MenuFlowTest {
  protected:
    // Everything is saved before the scene opens, so that the screen starts from these values.
    // piereEnergy goes into the record of hero 1 only; all other levels are zero.
    void OpenScreen(int completed, int gears, int piereEnergy = 0) {
        SetPref(SavedProgress::HelpKey(HelpType::Upgrade), 1);
        SetPref(PrefKeys::CompletedLevel, completed);
        SetPref(PrefKeys::Gears, gears);
        nlohmann::json list = nlohmann::json::array();
        for (int hero = 0; hero < 3; ++hero)
            list.push_back({{"heroName", hero},
                            {"healthLevel", 0},
                            {"energyLevel", hero == 1 ? piereEnergy : 0},
                            {"actionLevel", 0}});
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the scene loads.
        std::ofstream(SaveFilePath("/Upgr.json")) << nlohmann::json{{"upgrades", list}}.dump();
        Open("UpgradeScene");
        engine->Step();
    }
    HeroName Front() const { return FindObjectOfType<ActiveHeroTrigger>()->GetActiveHeroName(); }
    // The click only starts the turn; the steps after it let the plate come to rest before a test
    // asks who is at the front.
    void TurnRight() {
        Click("UpgradeCanvas/TurnRight");
        engine->StepSeconds(1.5);
    }
    std::string Price() const {
        return Find(Concat(kPanel, "/UpgradeOn/Price/Cost"))->GetComponent<Text>()->text;
    }
    int PiereEnergy() const {
        return UpgradeManager::Instance->LevelOf(HeroName::PiereTheBlacksmith, UpgradeType::Energy);
    }
};

// A full circle is shared among the party, 360 / 3 = 120, except that a lone hero gets 0 and not
// 360.
TEST(Carousel, TheTurnGoesFromOneHeroOfThePartyToTheNext) {
    EXPECT_FLOAT_EQ(ChangeHero::TurnAngle(1), 0);
    EXPECT_FLOAT_EQ(ChangeHero::TurnAngle(2), 180);
    EXPECT_FLOAT_EQ(ChangeHero::TurnAngle(3), 120);
}

TEST_F(UpgradeScreenTest, NoraAloneDoesNotTurn) {
    OpenScreen(1, 0);
    EXPECT_FALSE(Find("Plate/Piere"));
    EXPECT_FALSE(Find("Plate/Lambert"));
    TurnRight();
    EXPECT_EQ(Front(), HeroName::AlieonorTheMessenger);
}

TEST_F(UpgradeScreenTest, TwoHeroesSwapByHalfATurnAndThreeByAThird) {
    OpenScreen(2, 0);
    EXPECT_TRUE(Find("Plate/Piere"));
    EXPECT_FALSE(Find("Plate/Lambert"));
    TurnRight();
    EXPECT_EQ(Front(), HeroName::PiereTheBlacksmith);
    TurnRight();
    EXPECT_EQ(Front(), HeroName::AlieonorTheMessenger);

    // Opening the scene again puts Nora back at the front, so the turns below count from her.
    OpenScreen(3, 0);
    TurnRight();
    EXPECT_EQ(Front(), HeroName::PiereTheBlacksmith);
    TurnRight();
    EXPECT_EQ(Front(), HeroName::LambertTheWizard);
    // Two turns of 120 degrees add up to 240.
    EXPECT_NEAR(QuatToEuler(Find("Plate")->transform().localRotation()).y, 240, 0.01);
}

// Piere starts at energy 2, so the next level costs 3, which is exactly what the player holds. The
// panel stays open after the purchase and already shows the price of level 4.
TEST_F(UpgradeScreenTest, AGearPricedLevelIsBoughtForTheHeroAtTheFront) {
    OpenScreen(3, 3, 2);
    TurnRight();
    Click("UpgradeCanvas/UpgradePanel/Energy");
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Price(), "3");
    Click(Concat(kPanel, "/UpgradeOn/BuyButton"));
    EXPECT_EQ(Pref(PrefKeys::Gears), 0);
    EXPECT_EQ(PiereEnergy(), 3);
    EXPECT_EQ(Price(), "4");
    // Slots count from zero, so level 3 fills Slot0 to Slot2 and leaves Slot3 dark.
    EXPECT_TRUE(Shown("UpgradeCanvas/UpgradePanel/Energy/Slots/Slot2"));
    EXPECT_FALSE(Shown("UpgradeCanvas/UpgradePanel/Energy/Slots/Slot3"));
    std::ifstream in(SaveFilePath("/Upgr.json"));
    EXPECT_EQ(nlohmann::json::parse(in)["upgrades"][1]["energyLevel"], 3);
}

// One gear short of the price of 3: neither the count nor the level may move.
TEST_F(UpgradeScreenTest, TooFewGearsBuyNothing) {
    OpenScreen(3, 2, 2);
    TurnRight();
    Click("UpgradeCanvas/UpgradePanel/Energy");
    Click(Concat(kPanel, "/UpgradeOn/BuyButton"));
    EXPECT_EQ(Pref(PrefKeys::Gears), 2);
    EXPECT_EQ(PiereEnergy(), 2);
}

// Going from level 4 to 5 costs 5 gears. There is no sixth level, so the panel swaps its UpgradeOn
// part, which holds the price and the buy button, for UpgradeOff.
TEST_F(UpgradeScreenTest, TheLastLevelCostsFiveAndThenTheTrackIsFull) {
    OpenScreen(3, 5, 4);
    TurnRight();
    Click("UpgradeCanvas/UpgradePanel/Energy");
    EXPECT_EQ(Price(), "5");
    Click(Concat(kPanel, "/UpgradeOn/BuyButton"));
    EXPECT_EQ(Pref(PrefKeys::Gears), 0);
    EXPECT_EQ(PiereEnergy(), 5);
    EXPECT_TRUE(Shown(Concat(kPanel, "/UpgradeOff")));
    EXPECT_FALSE(Shown(Concat(kPanel, "/UpgradeOn")));
}

TEST_F(UpgradeScreenTest, TheBackButtonReturnsToTheMap) {
    OpenScreen(3, 0);
    Click("UpgradeCanvas/BackButton");
    EXPECT_TRUE(WaitForScene("MapScene"));
}

}  // namespace
}  // namespace vm::test
