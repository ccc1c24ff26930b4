/*
 * Follows wins and picked gears into the saved records, checking both what the controllers answer
 * and what the JSON files hold. The star tests set up a level number without a scene and feed
 * clock values to CheckStars. The gear tests open a level and move a hero onto a gear, which must
 * change the gear count and, for a gear placed in the level, one of the 84 file entries. The two
 * files use opposite senses: true is an earned star in one and a gear still to be picked in the
 * other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/panel_level_fixture.h"
#include "progress/gear.h"
#include "progress/gears_controller.h"
#include "progress/save_file.h"
#include "progress/saved_progress.h"
#include "progress/stars_controller.h"

namespace vm::test {
namespace {

// Parses the file directly, so the checks do not lean on the code that wrote it. A missing or
// malformed file makes parse throw, which fails the test.
nlohmann::json ReadSave(const char* name) {
    std::ifstream in(SaveFilePath(name));
    return nlohmann::json::parse(in);
}

/// A bare level state controller for `level` and a stars owner beside it.
class StarsTest : public EngineTest {
  protected:
    // CheckStars is given only a clock value, so the level must already stand on the GameManager
    // of the same object.
    StarsController* Make(int level) {
        GameObject* o = engine->CreateGameObject("Managers");
        o->AddComponent<GameManager>()->level = level;
        return o->AddComponent<StarsController>();
    }
};

struct StarCase {
    int level;
    std::vector<float> wins;  // clock values of the wins, in order
    // The stars expected after all the wins together, not after the last one alone.
    std::array<bool, 3> stars;
};

class StarTableTest : public StarsTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarTableTest, WinsRecordTheBestStars) {
    const StarCase c = GetParam();
    StarsController* stars = Make(c.level);
    for (float clock : c.wins) stars->CheckStars(clock);
    const nlohmann::json file = ReadSave("/Strs.json");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stars->IsStarEarned(c.level, i), c.stars[i]) << "star " << i;
        EXPECT_EQ(file["starsArray"][(c.level - 1) * 3 + i].get<bool>(), c.stars[i])
            << "file entry of star " << i;
    }
}

// The rows sit on the limits: on level 3 a clock of exactly 120 no longer earns the third star,
// and 240 no longer earns the second. Level 28 allows more time, as 239 still earns all three. The
// rows with two wins show that a better time adds stars (200, then 90) and a worse one takes none
// away (90, then 300).
INSTANTIATE_TEST_SUITE_P(
    Times, StarTableTest,
    ::testing::Values(
        StarCase{3, {100}, {true, true, true}}, StarCase{3, {200}, {true, true, false}},
        StarCase{3, {240}, {true, false, false}}, StarCase{3, {120}, {true, true, false}},
        StarCase{3, {200, 90}, {true, true, true}}, StarCase{3, {90, 300}, {true, true, true}},
        StarCase{3, {200, 300}, {true, true, false}}, StarCase{28, {300}, {true, true, false}},
        StarCase{28, {239}, {true, true, true}}, StarCase{28, {480}, {true, false, false}}),
    [](const ::testing::TestParamInfo<StarCase>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, hence
        // Level3_Wins200_90. The cast drops fractions, so two rows that differ only there would
        // collide.
        std::string name = "Level" + std::to_string(info.param.level) + "_Wins";
        for (size_t i = 0; i < info.param.wins.size(); ++i) {
            name += (i ? "_" : "") + std::to_string(static_cast<int>(info.param.wins[i]));
        }
        return name;
    });

// The second controller never saw the win, so its answer has to come from the saved record.
TEST_F(StarsTest, ANewOwnerReadsTheRecordBack) {
    Make(4)->CheckStars(200);
    GameObject* later = engine->CreateGameObject("Later");
    later->AddComponent<GameManager>()->level = 4;
    StarsController* again = later->AddComponent<StarsController>();
    EXPECT_TRUE(again->IsStarEarned(4, 1));
    EXPECT_FALSE(again->IsStarEarned(4, 2));
}

// Adding the controller is enough to write the file; no win is needed.
TEST_F(StarsTest, AFreshInstallWritesEveryStarUnearned) {
    Make(1);
    const nlohmann::json file = ReadSave("/Strs.json");
    ASSERT_EQ(file["starsArray"].size(), 84u);
    for (const auto& entry : file["starsArray"]) EXPECT_FALSE(entry.get<bool>());
}

class GearsTest : public PanelLevelTest {};

TEST_F(GearsTest, CollectingGearOneOfLevel6RecordsEntry16AndItStaysGone) {
    Open("Level6");
    Hero* nora = HeroNamed(HeroName::AlieonorTheMessenger);
    // Copied by value, because the object is gone once the hero has picked it up.
    const Vec3 gear = Find("Gear1")->transform().position();
    Teleport(*nora, gear);
    EXPECT_EQ(Find("Gear1"), nullptr);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 1);
    // Gear 1 of level 6 is entry (6 - 1) * 3 + 1 = 16, the only one that may turn false.
    const nlohmann::json file = ReadSave("/Grs.json");
    for (int i = 0; i < 84; ++i)
        EXPECT_EQ(file["gearsArray"][i].get<bool>(), i != 16) << "entry " << i;

    Open("Level6");
    engine->Step();
    EXPECT_EQ(Find("Gear1"), nullptr);
    EXPECT_NE(Find("Gear0"), nullptr);
    EXPECT_NE(Find("Gear2"), nullptr);
}

// A dropped gear carries kDroppedColumn in place of a column of the level, so it raises the count
// but has no entry to clear. The file is compared as a whole before and after the pickup.
TEST_F(GearsTest, ADroppedGearCountsButIsNotRecorded) {
    Open("Level6");
    GameObject* dropped = GearsController::Instance->InstantiateGear({0, 0, -8});
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->GetComponent<Gear>()->GetColumnNumber(), Gear::kDroppedColumn);
    const std::string before = ReadSave("/Grs.json").dump();
    Teleport(*HeroNamed(HeroName::PiereTheBlacksmith), {0, 0.05f, -8});
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 1);
    EXPECT_EQ(ReadSave("/Grs.json").dump(), before);
}

class FirstRunTest : public EngineTest {};

// The first grant sets the count rather than adding to it: 40 becomes 5, not 45. The second round
// must do nothing, so the 2 set in between stays 2.
TEST_F(FirstRunTest, GrantsHappenOnce) {
    SavedProgress::SetInt(PrefKeys::Gears, 40);
    GearsController::GrantFirstGears();
    GearsController::GrantFirstSupplies();
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 5);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::HealAmmount), 3);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::PiereRenewer), 2);
    SavedProgress::SetInt(PrefKeys::Gears, 2);
    GearsController::GrantFirstGears();
    GearsController::GrantFirstSupplies();
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::Gears), 2);
    EXPECT_EQ(SavedProgress::GetInt(PrefKeys::LambertRenewer), 2);
}

}  // namespace
}  // namespace vm::test
