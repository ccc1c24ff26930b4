// A save file or the preferences holding what the JSON library cannot take (a number
// beyond a double, bytes that are not UTF-8, a string where a number belongs) must not
// stop the game from starting: each is kept aside and replaced by its default.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "data/save_records.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "progress/save_file.h"
#include "progress/saved_progress.h"
#include "progress/stars_controller.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {
namespace fs = std::filesystem;

std::string Grid(const char* entry, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + std::string(entry);
    return out;
}

class DamagedProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() / ("vm-damaged-" + std::to_string(std::random_device()()));
        fs::create_directories(dataDir);
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(dataDir);
    }
    void Write(const char* name, const std::string& text) { std::ofstream(dataDir / name) << text; }
    void Start() {
        EngineOptions options = TestOptions();
        options.dataDir = dataDir;
        engine = std::make_unique<Engine>(options);
    }
    // The one copy kept aside for `name`, holding the damaged text unchanged.
    void ExpectKeptAside(const char* name, const std::string& text) {
        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dataDir)) {
            if (e.path().filename().string().starts_with(std::string(name) + ".corrupt-")) {
                aside.push_back(e.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u) << name;
        EXPECT_EQ(ReadWholeFile(aside[0]).value_or(""), text) << name;
        bool logged = false;
        for (const std::string& line : engine->journal().logs) {
            logged |=
                line.find(name) != std::string::npos && line.find("damaged") != std::string::npos;
        }
        EXPECT_TRUE(logged) << "a warning names " << name;
    }

    fs::path dataDir;
    std::unique_ptr<Engine> engine;
};

TEST_F(DamagedProgressTest, ALevelStillOpensOverDamagedSavesAndPreferences) {
    const std::string prefs = R"({"int": {"CompletedLevel": 3, "Gears": 1e400}})";
    const std::string gears = "{\"gearsArray\":[" + Grid("true", 83) + ",1e400]}";
    const std::string stars = "{\"starsArray\":[" + Grid("false", 83) + ",\"\xff\"]}";
    Write("prefs.json", prefs);
    Write("Grs.json", gears);
    Write("Strs.json", stars);

    ASSERT_NO_THROW(Start());
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
    for (int i = 0; i < 3; ++i) engine->Step();

    ExpectKeptAside("prefs.json", prefs);
    ExpectKeptAside("Grs.json", gears);
    ExpectKeptAside("Strs.json", stars);
    EXPECT_EQ(ReadWholeFile(dataDir / "Grs.json").value_or(""),
              "{\"gearsArray\":[" + Grid("true", 84) + "]}");
    EXPECT_EQ(ReadWholeFile(dataDir / "Strs.json").value_or(""),
              "{\"starsArray\":[" + Grid("false", 84) + "]}");
    PlayerPrefs::SetInt("Gears", 2);
    EXPECT_EQ(Preferences(dataDir / "prefs.json").GetInt("Gears"), 2) << "the store works on";
}

TEST_F(DamagedProgressTest, AnUpgradeListWithValuesOfTheWrongKindIsReplaced) {
    const std::string record = R"({"heroName":0,"healthLevel":1,"energyLevel":0,"actionLevel":0})";
    const std::string cases[] = {
        "{\"upgrades\":[" + record + ",{\"heroName\":1e400}]}",
        R"({"upgrades":[{"heroName":"Nora","healthLevel":1,"energyLevel":0,"actionLevel":0}]})",
        R"({"upgrades":[{"heroName":0,"healthLevel":99999999999,"energyLevel":0,"actionLevel":0}]})",
    };
    Start();
    for (const std::string& text : cases) {
        for (const auto& e : fs::directory_iterator(dataDir)) {
            if (e.path().filename().string().starts_with("Upgr.json.corrupt-"))
                fs::remove(e.path());
        }
        Write("Upgr.json", text);
        UpgradesList list;
        ASSERT_NO_THROW(list = SaveFile<UpgradesList>("/Upgr.json").Open()) << text;
        EXPECT_EQ(list.upgrades.size(), 3u) << text;
        ExpectKeptAside("Upgr.json", text);
    }
}

// A star grid longer than the game's levels (a save from a longer game, or edited by
// hand) must not reach past the last level: it is kept aside, and the map opens on a
// clean grid with no star earned.
TEST_F(DamagedProgressTest, AStarSaveWithMoreStarsThanLevelsIsKeptAsideAndTheMapOpens) {
    const std::string stars = "{\"starsArray\":[" + Grid("true", 31 * 3) + "]}";
    Write("Strs.json", stars);
    Start();
    PlayerPrefs::SetInt(SavedProgress::HelpKey(HelpType::Map), 1);
    PlayerPrefs::SetInt(PrefKeys::CompletedLevel, 28);
    ASSERT_NO_THROW(ASSERT_TRUE(engine->scenes().LoadSceneNow("MapScene")));
    for (int i = 0; i < 3; ++i) engine->Step();

    ExpectKeptAside("Strs.json", stars);
    ASSERT_NE(StarsController::Instance, nullptr);
    for (int level : {1, 28}) {
        for (int star = 0; star < 3; ++star)
            EXPECT_FALSE(StarsController::Instance->IsStarEarned(level, star)) << level;
    }
    EXPECT_FALSE(StarsController::Instance->IsStarEarned(29, 0)) << "no level past the last";
    EXPECT_EQ(ReadWholeFile(dataDir / "Strs.json").value_or(""),
              "{\"starsArray\":[" + Grid("false", 84) + "]}");
}

}  // namespace
}  // namespace vm::test
