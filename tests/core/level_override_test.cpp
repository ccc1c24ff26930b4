// A level data record may change fields of the copy it places, as a placement in a
// scene does.

#include <gtest/gtest.h>

#include "core/load_scene_manager.h"
#include "platform/core/engine.h"
#include "progress/gear.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

class LevelOverrideTest : public LevelTest {
  protected:
    // A missing Gear fails the test with its path and gives -1, so the remaining checks still run
    // and no null pointer is followed.
    int Column(const std::string& path) const {
        Gear* gear = Get<Gear>(path);
        EXPECT_NE(gear, nullptr) << path;
        return gear ? gear->columnNumber : -1;
    }
    // True only if a single log line holds all the parts. Parts spread over several lines don't
    // count, which ties the place and the reason to the same message.
    bool Logged(const std::vector<std::string>& parts) const {
        for (const std::string& line : engine->journal().logs) {
            bool all = true;
            for (const std::string& p : parts) all = all && line.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
};

TEST_F(LevelOverrideTest, ARecordChangesOnlyItsOwnCopy) {
    Open("Level15");
    // The changed copy has 2 on its own Gear and 1 on its child's, while the plain copy below has
    // 0 for both. Different numbers show that each change reached the right component.
    EXPECT_EQ(Column("Items/ThirdCog"), 2);
    EXPECT_EQ(Column("Items/ThirdCog/Wheel"), 1) << "a descendant's component";
    EXPECT_EQ(Find("Items/ThirdCog")->transform().position(), Vec3(0, 0, 5))
        << "the record still places it";
    EXPECT_EQ(Column("Items/Cog"), 0) << "the next record of the template keeps its values";
    EXPECT_EQ(Column("Items/Cog/Wheel"), 0);
}

TEST_F(LevelOverrideTest, ABadChangeStopsTheBuildAtItsRecordAndNamesThePlace) {
    Open("Level16");
    // Record 0 is placed and record 1 stops the build, which leaves one child.
    EXPECT_EQ(Find("Items")->transform().childCount(), 1u)
        << "the copy before the bad record stays";
    EXPECT_EQ(Find("Environment")->transform().childCount(), 0u) << "later lists are not spawned";
    // The place is given as the data file, the list, the record's index and the path inside its
    // override, down to the field name that Gear does not have.
    EXPECT_TRUE(Logged({"Level16Data.json", "/itemsInformation/1/override/components/0/colum",
                        "Gear has no field"}));
}

// Needs no engine: the records are read from and written to JSON in memory.
TEST(LevelDataOverride, IsKeptWithItsRecordAndWrittenBack) {
    const auto file = nlohmann::json::parse(R"({"itemsInformation": [
        {"prefabName": "Gear", "override": {"components": [{"type": "Gear", "columnNumber": 1}]}},
        {"prefabName": "Gear"}]})");
    LevelDataRepresentation data;
    std::string error;
    ASSERT_TRUE(LevelDataRepresentation::FromJson(file, data, error)) << error;
    EXPECT_EQ(data.itemsInformation[0].override, file["itemsInformation"][0]["override"]);
    // A record without the key holds a null value, which is how the writer knows to leave the key
    // out.
    EXPECT_TRUE(data.itemsInformation[1].override.is_null());
    // Going through text and parsing again lets the result be compared with the input by value,
    // whatever the layout of the text.
    const nlohmann::json written = nlohmann::json::parse(data.ToJson().dump());
    EXPECT_EQ(written["itemsInformation"][0]["override"], file["itemsInformation"][0]["override"]);
    EXPECT_FALSE(written["itemsInformation"][1].contains("override")) << "no change, no key";

    // An override has to be an object, so the number 3 is refused and the error names the list,
    // the index and the key.
    const auto bad =
        nlohmann::json::parse(R"({"itemsInformation": [{"prefabName": "Gear", "override": 3}]})");
    EXPECT_FALSE(LevelDataRepresentation::FromJson(bad, data, error));
    EXPECT_NE(error.find("/itemsInformation/0/override"), std::string::npos) << error;
}

}  // namespace
}  // namespace vm::test
