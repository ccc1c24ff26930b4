/*
 * Runs the level checker over small overlay folders, over the shipped levels and through the built
 * program, and compares its reports with expected text. BrokenLevel gives a fixture's path,
 * CheckWith builds an engine for that one check, and AllMessages joins the findings so that a test
 * can search them as plain text. The remaining tests cover the limits keyed by level number and
 * the program's output and exit status. No engine is shared between tests, so they need no
 * particular order.
 */
#include "app/level_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/resources/resources.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// Each broken level of tests/fixtures/level_check/ stands in for Level 1 and breaks
// one rule; the findings must name the object, the place in the file and the fault.
std::filesystem::path BrokenLevel(std::string_view rule) {
    return FixtureDir() / "level_check" / rule;
}

// The overlay is listed before the default root, so its Level 1 data stands in for the shipped one
// while everything else still comes from the default assets. The engine is gone when this returns,
// so callers may rely only on what the findings themselves hold.
std::vector<app::LevelFinding> CheckWith(const std::filesystem::path& overlay,
                                         std::string_view scene = "Level1") {
    EngineOptions options = TestOptions();
    options.assetRoots = {overlay, DefaultAssetRoot()};
    Engine engine(options);
    return app::CheckLevel(engine, scene);
}

// Gives an empty string for no findings, otherwise one line per finding. The same text serves for
// searching and as the failure output.
std::string AllMessages(const std::vector<app::LevelFinding>& findings) {
    std::string all;
    for (const auto& f : findings) all += f.Message() + "\n";
    return all;
}

TEST(LevelCheck, ASoundLevelHasNoFindings) {
    const auto findings = CheckWith(BrokenLevel("sound"));
    EXPECT_TRUE(findings.empty()) << AllMessages(findings);
}

TEST(LevelCheck, EachBrokenRuleIsNamedWithItsObjectAndPlace) {
    const std::string file = "LevelsDataJSON/Level1Data.json: ";
    // Each entry is searched for right behind the file prefix, so the place must directly follow
    // the file name. For "exits" the text sought is "LevelsDataJSON/Level1Data.json:
    // /heroesInformation/0 (Alienor): Nora has no exit point". An entry may stop short of the full
    // message.
    const struct {
        const char* rule;
        std::vector<std::string> says;
    } cases[] = {
        {"templates",
         {"/heroesInformation/1 (Alienorr): no usable template \"Prefabs/Heroes/Alienorr\"",
          // Every missing template is named, not only the first one the build meets.
          "/enemiesInformation/0 (NoSuchEnemy): no usable template"}},
        {"exits", {"/heroesInformation/0 (Alienor): Nora has no exit point"}},
        {"party",
         {"/heroesInformation/1 (Piere): Piere does not belong to the party of level 1",
          "/exitPointsInformation/2 (ExitPointLambert): an exit point for Lamlin, who is not in "
          "the level"}},
        {"gears",
         {"/itemsInformation/1 (Gear): gear column 0 is used already by /itemsInformation/0",
          "/itemsInformation/2 (Gear): a placed gear of column 7"}},
        {"play_area",
         {"/itemsInformation/0 (Gear): stands at (70.00, 0.00, 10.00), outside the play area"}},
        {"footing",
         {"/itemsInformation/0 (Gear): starts inside GroundBlock (/environmentsInformation/2)",
          "/itemsInformation/1 (Gear1): starts in mid-air at (0.00, 0.50, 40.00)",
          "/enemiesInformation/0 (GreenOrc): starts above a deadly surface (SpikePit)"}},
        {"counterparts",
         {"/environmentsInformation/2 (QuestionRed): a Red question mark with nothing of its "
          "colour to drive",
          "/environmentsInformation/3/override/descendants/Tile/components/0/tileConnectedObject",
          "/itemsInformation/0 (KeyPurple): a Purple Key with no lock of its colour",
          "/environmentsInformation/4 (JewelRimGreen): a Green JewelRim with no jewel of its "
          "colour"}},
        {"patrols",
         {"/enemiesInformation/0 (LanceRat): the navigation grid does not connect its post "
          "(0.00, 0.05, 10.00) to its patrol point B"}},
    };
    for (const auto& c : cases) {
        const std::string all = AllMessages(CheckWith(BrokenLevel(c.rule)));
        // Finding the text proves that it is present and no more: further findings in the same
        // level do not fail the case.
        for (const std::string& says : c.says)
            EXPECT_NE(all.find(file + says), std::string::npos) << c.rule << ":\n" << all;
    }
}

TEST(LevelCheck, ALevelWithoutDataOrSceneIsAFindingNotACrash) {
    // The ASSERT on the list guards the index below it, since reading the first element of an
    // empty vector is undefined.
    const auto findings = CheckWith(BrokenLevel("sound"), "Level27");
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].file, "LevelsDataJSON/Level27Data.json");
    // A scene name without a level number must end the check with exactly one finding, with none
    // from later rules.
    const auto notALevel = CheckWith(BrokenLevel("sound"), "Workshop");
    ASSERT_EQ(notALevel.size(), 1u);
    EXPECT_NE(notALevel[0].what.find("Level followed by its number"), std::string::npos);
}

TEST(LevelCheck, PartyAndPlayAreaFollowTheLevelNumber) {
    // The rows sit on both sides of each change: Piere and the larger maxZ come in between levels
    // 2 and 3, Lamlin between 3 and 4, and level 28 needs no exits. Level 2 alone has its own
    // minX.
    const struct {
        int level;
        bool piere, lamlin, exits;
        float minX, maxZ;
    } cases[] = {
        {1, false, false, true, -22.46f, 66.09f},  {2, false, false, true, -28.7f, 66.09f},
        {3, true, false, true, -22.46f, 107.95f},  {4, true, true, true, -22.46f, 107.95f},
        {28, true, true, false, -22.46f, 107.95f},
    };
    for (const auto& c : cases) {
        const app::LevelParty party = app::LevelParty::Of(c.level);
        EXPECT_EQ(party.allowsPiere, c.piere) << c.level;
        EXPECT_EQ(party.allowsLamlin, c.lamlin) << c.level;
        EXPECT_EQ(party.needsExits, c.exits) << c.level;
        const app::PlayArea area = app::PlayArea::Of(c.level);
        EXPECT_FLOAT_EQ(area.minX, c.minX) << c.level;
        EXPECT_FLOAT_EQ(area.maxZ, c.maxZ) << c.level;
        // These two bounds are the same in every row, so they are not columns of the table.
        EXPECT_FLOAT_EQ(area.maxX, 59.85f);
        EXPECT_FLOAT_EQ(area.minZ, -7.1f);
    }
}

// Every level the game ships passes.
TEST(LevelCheck, EveryShippedLevelPasses) {
    // One engine serves all the levels in turn, so CheckLevel must leave it fit for the next
    // check.
    Engine engine(TestOptions());
    const auto levels = app::ListLevels(engine);
    ASSERT_FALSE(levels.empty());
    EXPECT_EQ(levels.front(), "Level1");
    for (const std::string& level : levels) {
        const auto findings = app::CheckLevel(engine, level);
        EXPECT_TRUE(findings.empty()) << level << ":\n" << AllMessages(findings);
    }
}

TEST(LevelCheck, TheProgramListsTheFindingsAndFailsOnThem) {
    const auto out = std::filesystem::temp_directory_path() / "vm-level-check.txt";
    const struct {
        const char* rule;
        int status;
        const char* says;
    } cases[] = {
        {"sound", 0, "Level1: no findings"},
        {"gears", 1, "Level1: 2 findings"},
    };
    for (const auto& c : cases) {
        // Standard output goes to the file, which the shell truncates on each round, and standard
        // error is dropped, so only the listing is searched.
        const std::string command =
            Concat(VASSENMOOR_EXECUTABLE, " --assets ", BrokenLevel(c.rule).string(),
                   " --check-level Level1 >", out.string(), " 2>/dev/null");
        const int status = std::system(command.c_str());
        std::stringstream said;
        said << std::ifstream(out).rdbuf();
        // The value from std::system is a wait status, and WEXITSTATUS takes the program's own
        // exit code out of it.
        EXPECT_EQ(WEXITSTATUS(status), c.status) << said.str();
        EXPECT_NE(said.str().find(c.says), std::string::npos) << said.str();
    }
    // The checks in the loop are EXPECTs, which carry on after a failure, so the file is removed
    // then too.
    std::filesystem::remove(out);
}

}  // namespace
}  // namespace vm::test
