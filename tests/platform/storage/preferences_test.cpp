/*
 * Checks that the preference store keeps its values across runs, crashes and bad input. Values go
 * in through PlayerPrefs, the engine's Preferences or a hand-written prefs.json, and are read back
 * from a second engine or a second Preferences on the same folder, so that the file is what gets
 * tested. Input that can't be stored is refused with the old values kept, while a file that can't
 * be read is renamed aside, logged and replaced by defaults. The fixture's folder outlives the
 * engines made in it, which lets one test play several runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dataDir = fs::temp_directory_path() / ("vassenmoor-prefs-" + std::to_string(rd()));
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    // Each call is a new run on the same folder. The folder is set before the engine is
    // constructed, and the caller's pointer decides when the run ends.
    std::unique_ptr<Engine> MakeEngine() {
        EngineOptions options = TestOptions();
        options.dataDir = dataDir;
        return std::make_unique<Engine>(options);
    }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dataDir)) names.push_back(e.path().filename());
        // Directory iteration has no fixed order, so the names are sorted to make comparisons with
        // a fixed list repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dataDir;
};

TEST_F(StorageTest, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    const fs::path file = dataDir / "save.json";
    const std::string before(5000, 'a');
    // Differs from the old text in both length and letter, so a cut-off or mixed file can't equal
    // either one.
    const std::string after(9000, 'b');
    ASSERT_TRUE(WriteFileAtomic(file, before));
    std::string seenAtCrash;
    // The callback runs just before the rename, and returning false abandons the write there, so
    // the call reports false and the old file stays.
    const bool done = WriteFileAtomic(file, after, [&] {
        seenAtCrash = ReadWholeFile(file).value_or("");
        return false;  // the process dies here
    });
    EXPECT_FALSE(done);
    EXPECT_EQ(seenAtCrash, before) << "the new text must not reach the file before the rename";
    EXPECT_EQ(ReadWholeFile(file).value_or(""), before);
    // The same write without the callback must succeed, even though an abandoned attempt came
    // before it.
    ASSERT_TRUE(WriteFileAtomic(file, after));
    EXPECT_EQ(ReadWholeFile(file).value_or(""), after);
}

TEST_F(StorageTest, PreferencesSurviveACrashMidWrite) {
    const fs::path file = dataDir / "prefs.json";
    {
        Preferences prefs(file);
        prefs.SetInt("level", 4);
    }
    // What a crash between write and rename leaves behind: the old store and a half temp file.
    std::string halfWritten = R"({"int": {"level": 5)";
    // The half text says level 5 and the store says 4, so the value read back below tells which of
    // the two was loaded.
    ASSERT_FALSE(WriteFileAtomic(file, halfWritten, [] { return false; }));
    Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("level"), 4);
    // A store judged damaged is renamed with "corrupt" in its name. Finding none shows the
    // half-written text was never taken for the store.
    for (const fs::path& name : Files())
        EXPECT_EQ(name.string().find("corrupt"), std::string::npos) << name;
}

TEST_F(StorageTest, PreferencesCarryOverToTheNextRunSharingTheDataDirectory) {
    {
        // The inner block ends this engine before the next is made, so the two runs never overlap
        // on the file.
        auto engine = MakeEngine();
        PlayerPrefs::SetInt("stars", 12);
        PlayerPrefs::SetFloat("volume", 0.25f);
        PlayerPrefs::SetString("hero", "Nora");
        PlayerPrefs::SetString("swap", "text");
        PlayerPrefs::SetInt("swap", 3);  // a key holds one kind: the newest
        PlayerPrefs::SetInt("gone", 1);
        PlayerPrefs::DeleteKey("gone");
    }
    auto engine = MakeEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 12);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("hero"), "Nora");
    EXPECT_EQ(PlayerPrefs::GetInt("swap"), 3);
    // The string under this key was displaced by the int set later, so asking for a string gives
    // the caller's fallback and not "text".
    EXPECT_EQ(PlayerPrefs::GetString("swap", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_EQ(PlayerPrefs::GetInt("gone", -1), -1);
    // ToJson is flat, with no split by kind. The exact comparison works for the float because 0.25
    // has an exact binary form.
    EXPECT_EQ(engine->prefs().ToJson(),
              nlohmann::json({{"stars", 12}, {"volume", 0.25}, {"hero", "Nora"}, {"swap", 3}}));
}

TEST_F(StorageTest, AutomationValuesKeepTheirKind) {
    auto engine = MakeEngine();
    engine->prefs().SetFromJson({{"count", 2}, {"ratio", 0.5}, {"name", "x"}});
    // A null removes the key, and keys that the call doesn't mention keep their values.
    engine->prefs().SetFromJson({{"name", nullptr}});
    EXPECT_EQ(engine->prefs().GetInt("count"), 2);
    EXPECT_FLOAT_EQ(engine->prefs().GetFloat("ratio"), 0.5f);
    EXPECT_EQ(engine->prefs().GetInt("ratio"), 0) << "a float is not read as an int";
    EXPECT_FALSE(engine->prefs().HasKey("name"));
}

TEST_F(StorageTest, ValuesTheFileCannotHoldAreRefusedAndTheStoreSurvives) {
    auto engine = MakeEngine();
    Preferences& prefs = engine->prefs();
    prefs.SetInt("CompletedLevel", 4);
    // The first case pairs a bad value with a good one: 1e39 is past a float's limit of about
    // 3.4e38, while Gears 9 would be fine alone. Gears must still be missing afterwards, so one
    // bad value refuses the whole call. Each text is the part of the error that names the key.
    const std::pair<nlohmann::json, const char*> refused[] = {
        {{{"zCameraOffset", 1e39}, {"Gears", 9}}, "/zCameraOffset: expected a number from"},
        {{{"Gears", 9223372036854775807LL}}, "/Gears: expected a whole number from"},
        {{{"Gears", true}}, "/Gears: expected a number, a string or null"},
        {{{"Gears", {1, 2}}}, "/Gears"},
    };
    for (const auto& [values, says] : refused) {
        const std::string error = prefs.SetFromJson(values);
        EXPECT_NE(error.find(says), std::string::npos) << error;
    }
    // JSON has no way to write infinity. SetFloat returns no error here, so the refusal shows only
    // in the unchanged store.
    prefs.SetFloat("yCameraOffset", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.ToJson(), nlohmann::json({{"CompletedLevel", 4}})) << "nothing was set";

    const Preferences again(dataDir / "prefs.json");
    EXPECT_EQ(again.GetInt("CompletedLevel"), 4) << "the file still reads whole";
    EXPECT_EQ(Files(), std::vector<fs::path>{"prefs.json"}) << "nothing was kept aside";
}

// A whole number the file holds beyond an int is held at the int's edge, said in
// the log, and the other keys are kept.
TEST_F(StorageTest, WholeNumbersBeyondAnIntAreHeldAtItsEdge) {
    // Both numbers fit 64 bits but not an int. Merely dropping the high bits would turn the first
    // into -1 and the second, which is minus 2 to the 32nd, into 0, so the limits expected below
    // show real clamping.
    ASSERT_TRUE(WriteFileAtomic(dataDir / "prefs.json",
                                R"({"int": {"Gears": 9223372036854775807, "Low": -4294967296,
                                    "CompletedLevel": 7}})"));
    auto engine = MakeEngine();
    EXPECT_EQ(engine->prefs().GetInt("Gears"), std::numeric_limits<int>::max());
    EXPECT_EQ(engine->prefs().GetInt("Low"), std::numeric_limits<int>::min());
    EXPECT_EQ(engine->prefs().GetInt("CompletedLevel"), 7);
    bool logged = false;
    for (const std::string& line : engine->journal().logs)
        logged |= line.find("/int/Gears") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(Files(), std::vector<fs::path>{"prefs.json"}) << "nothing was kept aside";
}

// One damaged prefs.json: the text to put in the file and a fragment that the log line about it
// must contain.
struct DamageCase {
    // Used as the test's name suffix, where GoogleTest takes only letters, digits and underscores.
    const char* name;
    const char* contents;
    const char* why;
    // GoogleTest finds this by argument lookup and prints the short name in place of the struct's
    // contents.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedPrefsTest : public StorageTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPrefsTest, IsKeptAsideAndTheDefaultsAreUsed) {
    ASSERT_TRUE(WriteFileAtomic(dataDir / "prefs.json", GetParam().contents));
    auto engine = MakeEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("stars", 7), 7);
    EXPECT_EQ(engine->prefs().ToJson(), nlohmann::json::object());

    const std::vector<fs::path> files = Files();
    // Exactly one file means the damaged store was renamed and not copied, and that loading the
    // defaults wrote no new prefs.json.
    ASSERT_EQ(files.size(), 1u);
    const std::string aside = files[0].string();
    EXPECT_TRUE(std::regex_match(aside, std::regex(R"(prefs\.json\.corrupt-\d{8}T\d{6}Z)")))
        << aside;
    EXPECT_EQ(ReadWholeFile(dataDir / aside).value_or(""), GetParam().contents)
        << "the damaged text is kept";
    bool logged = false;
    for (const std::string& line : engine->journal().logs) {
        // Both parts must be in the same line; the file name in one and the reason in another
        // doesn't count.
        logged |=
            line.find(aside) != std::string::npos && line.find(GetParam().why) != std::string::npos;
    }
    EXPECT_TRUE(logged) << "one log line names the kept file and why";

    PlayerPrefs::SetInt("stars", 1);  // the store works on from the defaults
    EXPECT_EQ(Preferences(dataDir / "prefs.json").GetInt("stars"), 1);
}

// Columns count from 1: NotJson is 19 characters long, so its error is at column 20, just past the
// end, and HugeNumber's 1e400 starts at column 50. HugeWhole is beyond even 64 bits, so it is
// damage, while a whole number that fits 64 bits is clamped. BeyondAFloat parses as a double but
// doesn't fit a float.
INSTANTIATE_TEST_SUITE_P(
    Storage, DamagedPrefsTest,
    ::testing::Values(
        DamageCase{"NotJson", "{\"int\": {\"stars\": 3", "not valid JSON at line 1, column 20"},
        DamageCase{"HugeNumber", R"({"int": {"Gears": 5}, "float": {"zCameraOffset": 1e400}})",
                   "not valid JSON at line 1, column 50: number overflow"},
        DamageCase{"HugeWhole", R"({"int": {"Gears": 99999999999999999999}})",
                   "/int/Gears: expected a whole number"},
        DamageCase{"BeyondAFloat", R"({"float": {"yCameraOffset": 1e39}})",
                   "/float/yCameraOffset: expected a number from"},
        DamageCase{"InvalidUtf8", "{\"string\": {\"SoundStatus\": \"O\xffN\"}}", "UTF-8"},
        DamageCase{"NotAnObject", "[1, 2]", "expected an object, got [1,2]"},
        DamageCase{"SectionNotAnObject", R"({"int": 5})", "/int: expected an object"},
        DamageCase{"WrongKind", R"({"int": {"stars": "many"}})",
                   "/int/stars: expected a whole number, got \"many\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
