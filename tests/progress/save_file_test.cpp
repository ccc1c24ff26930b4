/*
 * Pins down what SaveFile leaves on disk and hands back for fresh, good and damaged saves. A test
 * puts raw text in place with Write, or nothing at all, then calls Open and compares both the
 * returned record and the bytes read past SaveFile by Read. Text that cannot be used must turn up
 * whole under a second name in the same data directory, where KeptAside finds it, while the file
 * itself holds the defaults again. Good text must stay as it was, with nothing kept aside.
 */
#include "progress/save_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/save_records.h"
#include "platform/storage/atomic_file.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// Joins n copies with commas between them and none at the end: Repeat("1", 3) gives 1,1,1. With n
// = 0 the result is empty, so the brackets around it make a valid empty JSON array.
std::string Repeat(const std::string& item, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + item;
    return out;
}

class SaveFileTest : public EngineTest {
  protected:
    std::string Read(const char* name) {
        return ReadWholeFile(SaveFilePath(name)).value_or("<none>");
    }
    void Write(const char* name, const std::string& text) {
        std::ofstream(SaveFilePath(name)) << text;
    }
    // The stem carries no leading slash, unlike the names given to Read and Write, because it is
    // compared with bare file names. Whatever follows ".corrupt-" is accepted.
    std::vector<std::filesystem::path> KeptAside(const char* stem) {
        std::vector<std::filesystem::path> found;
        for (const auto& e : std::filesystem::directory_iterator(engine->options().dataDir)) {
            if (e.path().filename().string().starts_with(std::string(stem) + ".corrupt-"))
                found.push_back(e.path());
        }
        return found;
    }
};

TEST_F(SaveFileTest, FreshInstallWritesTheDefaultsByteForByte) {
    SaveFile<GearsSerializableArray>("/Grs.json").Open();
    SaveFile<StarsSerializable>("/Strs.json").Open();
    SaveFile<UpgradesList>("/Upgr.json").Open();
    EXPECT_EQ(Read("/Grs.json"), "{\"gearsArray\":[" + Repeat("true", 84) + "]}");
    EXPECT_EQ(Read("/Strs.json"), "{\"starsArray\":[" + Repeat("false", 84) + "]}");
    EXPECT_EQ(
        Read("/Upgr.json"),
        "{\"upgrades\":[{\"heroName\":0,\"healthLevel\":0,\"energyLevel\":0,\"actionLevel\":0},"
        "{\"heroName\":1,\"healthLevel\":0,\"energyLevel\":0,\"actionLevel\":0},"
        "{\"heroName\":2,\"healthLevel\":0,\"energyLevel\":0,\"actionLevel\":0}]}");
}

TEST_F(SaveFileTest, GridEntriesAreRowMajorByLevel) {
    auto stars = StarsSerializable::Default();
    stars.starsArray[81] = true;  // star 0 of level 28
    // An entry's index is (level - 1) * 3 + column, and grid rows count from zero. Level 28, star
    // 0 is 27 * 3 + 0 = 81, and level 4, gear 2 is 3 * 3 + 2 = 11.
    LevelGrid grid = GridFromArray(stars.starsArray);
    EXPECT_TRUE(grid[27][0]);
    grid[3][2] = true;  // gear 2 of level 4
    EXPECT_TRUE(ArrayFromGrid(grid)[11]);
    EXPECT_EQ(ArrayFromGrid(GridFromArray(stars.starsArray)), stars.starsArray);
}

TEST_F(SaveFileTest, ASavedRecordReadsBack) {
    SaveFile<UpgradesList> file("/Upgr.json");
    UpgradesList list = file.Open();
    list.upgrades[1].actionLevel = 4;
    file.Save(list);
    EXPECT_EQ(file.Open().upgrades[1].actionLevel, 4);
    EXPECT_TRUE(KeptAside("Upgr.json").empty());
}

TEST_F(SaveFileTest, ADamagedSaveIsKeptAsideAndDefaulted) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text breaks a different rule: it does not parse, it is one entry short of 84, it holds
    // numbers where booleans belong, it lacks the key, or it exists with no content.
    const std::vector<Case> cases = {
        {"unreadable", "{\"starsArray\":[tr"},
        {"too few entries", "{\"starsArray\":[" + Repeat("true", 83) + "]}"},
        {"wrong types", "{\"starsArray\":[" + Repeat("1", 84) + "]}"},
        {"wrong key", "{\"stars\":[]}"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so that the count of exactly one below belongs to
        // this case.
        for (const auto& old : KeptAside("Strs.json")) std::filesystem::remove(old);
        Write("/Strs.json", c.text);
        StarsSerializable stars = SaveFile<StarsSerializable>("/Strs.json").Open();
        EXPECT_EQ(stars.starsArray, StarsSerializable::Default().starsArray) << c.what;
        const auto aside = KeptAside("Strs.json");
        ASSERT_EQ(aside.size(), 1u) << c.what;
        EXPECT_EQ(ReadWholeFile(aside[0]).value_or(""), c.text)
            << "the damaged text is kept whole: " << c.what;
        EXPECT_EQ(Read("/Strs.json"), "{\"starsArray\":[" + Repeat("false", 84) + "]}") << c.what;
    }
    // The log covers the whole loop, so this asks for at least one line naming the file, not one
    // per case.
    bool logged = false;
    for (const auto& line : engine->journal().logs)
        logged |= line.find("Strs.json") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A folder where the file belongs would make every later save fail.
TEST_F(SaveFileTest, AFolderInPlaceOfASaveIsMovedAsideAndSavesWorkAgain) {
    // The inner folder shows later that the blocking folder was moved with its content.
    std::filesystem::create_directories(SaveFilePath("/Grs.json") / "inside");
    SaveFile<GearsSerializableArray> file("/Grs.json");
    auto gears = file.Open();
    ASSERT_EQ(KeptAside("Grs.json").size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(KeptAside("Grs.json")[0] / "inside"));
    gears.gearsArray[4] = false;
    file.Save(gears);
    EXPECT_FALSE(file.Open().gearsArray[4]);
}

// The list has no fixed length, unlike the 84 flags: an empty one is not replaced by the three
// defaults, and a fourth record is not cut off.
TEST_F(SaveFileTest, AnUpgradeListOfAnyLengthIsKept) {
    const std::string record = R"({"heroName":0,"healthLevel":2,"energyLevel":1,"actionLevel":3})";
    for (const int count : {0, 1, 4}) {
        SCOPED_TRACE(count);
        const std::string text = "{\"upgrades\":[" + Repeat(record, count) + "]}";
        Write("/Upgr.json", text);
        const UpgradesList list = SaveFile<UpgradesList>("/Upgr.json").Open();
        ASSERT_EQ(list.upgrades.size(), static_cast<size_t>(count));
        for (const HeroUpgrade& u : list.upgrades) EXPECT_EQ(u.actionLevel, 3);
        EXPECT_EQ(Read("/Upgr.json"), text) << "the bought levels stay in the file";
        EXPECT_TRUE(KeptAside("Upgr.json").empty());
    }
}

// The records lack fields, which is damage even though the text parses and the list may have any
// length. The three entries returned are the defaults, not the two from the file.
TEST_F(SaveFileTest, ADamagedUpgradeListIsStillKeptAside) {
    const std::string text = R"({"upgrades":[{"heroName":0,"healthLevel":1},{"heroName":9}]})";
    Write("/Upgr.json", text);
    EXPECT_EQ(SaveFile<UpgradesList>("/Upgr.json").Open().upgrades.size(), 3u);
    const auto aside = KeptAside("Upgr.json");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWholeFile(aside[0]).value_or(""), text);
}

}  // namespace
}  // namespace vm::test
