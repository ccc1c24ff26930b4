// A gear pick and a win each change the preferences and a save file. A kill before
// any rename of such a change must leave the progress wholly as before or wholly
// as after, once the next start has run.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/joint_commit.h"
#include "platform/storage/preferences.h"
#include "progress/gears_controller.h"
#include "progress/saved_progress.h"
#include "progress/stars_controller.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {
namespace fs = std::filesystem;

// What a player would notice of one change: a count in the preferences and the
// entries of one level in a save file.
struct Progress {
    int count = 0;
    std::vector<bool> entries;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    out << "count " << p.count << ", entries";
    for (bool e : p.entries) out << ' ' << e;
    return out;
}

struct JointCase {
    const char* name;
    const char* prefKey;
    const char* saveFile;
    const char* arrayKey;
    int level;
    std::function<void(Engine&)> before;  // sets up the old progress
    std::function<void(Engine&)> change;  // makes the change
};

class JointSaveTest : public ::testing::TestWithParam<JointCase> {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("vm-joint-" + std::to_string(std::random_device()()));
    }
    void TearDown() override { fs::remove_all(root); }

    std::unique_ptr<Engine> Start(const fs::path& dir) {
        EngineOptions options = TestOptions();
        options.dataDir = dir;
        return std::make_unique<Engine>(options);
    }
    // The progress as the next start finds it.
    Progress Read(const fs::path& dir) {
        auto engine = Start(dir);
        const JointCase& c = GetParam();
        Progress p{engine->prefs().GetInt(c.prefKey), {}};
        ContentError fault;
        auto save = ReadJsonFile(dir / c.saveFile, fault);
        EXPECT_TRUE(save) << fault.Message();
        for (int i = 0; save && i < 3; ++i)
            p.entries.push_back((*save)[c.arrayKey][(c.level - 1) * 3 + i].get<bool>());
        EXPECT_FALSE(fs::exists(engine->storeCommit().journalFile()))
            << "the journal is gone once applied";
        return p;
    }
    // Runs the change in a fresh folder, killed before rename `killAt` (0: never);
    // returns how many renames were reached.
    int Run(const fs::path& dir, int killAt) {
        const JointCase& c = GetParam();
        auto engine = Start(dir);
        c.before(*engine);
        int renames = 0;
        engine->storeCommit().beforeRename = [&] { return ++renames != killAt; };
        c.change(*engine);
        return renames;
    }
    fs::path root;
};

TEST_P(JointSaveTest, AKillBeforeAnyRenameLeavesAllOldOrAllNew) {
    const Progress old = [&] {
        auto engine = Start(root / "old");
        GetParam().before(*engine);
        engine.reset();
        return Read(root / "old");
    }();
    const int renames = Run(root / "new", 0);
    const Progress changed = Read(root / "new");
    ASSERT_NE(old, changed) << "the change must change something";
    ASSERT_GE(renames, 3) << "the journal, then each store";

    bool sawNewAfterKill = false;
    for (int k = 1; k <= renames; ++k) {
        const fs::path dir = root / ("kill" + std::to_string(k));
        Run(dir, k);
        const Progress after = Read(dir);
        EXPECT_TRUE(after == old || after == changed)
            << "killed before rename " << k << ": " << after << " (old: " << old
            << "; new: " << changed << ")";
        sawNewAfterKill |= after == changed;
    }
    EXPECT_TRUE(sawNewAfterKill) << "a kill after the journal was written is completed at start";
}

GameObject* Managers(Engine& engine, int level) {
    GameObject* o = engine.CreateGameObject("Managers");
    o->AddComponent<GameManager>()->level = level;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, JointSaveTest,
    ::testing::Values(JointCase{"GearPick", PrefKeys::Gears, "Grs.json", "gearsArray", 6,
                                [](Engine& e) {
                                    e.prefs().SetInt(PrefKeys::Gears, 4);
                                    Managers(e, 6)->AddComponent<GearsController>();
                                },
                                [](Engine&) { GearsController::Instance->GearPicked(1); }},
                      JointCase{"Win", PrefKeys::CompletedLevel, "Strs.json", "starsArray", 3,
                                [](Engine& e) {
                                    e.prefs().SetInt(PrefKeys::CompletedLevel, 2);
                                    Managers(e, 3)->AddComponent<StarsController>();
                                    e.Step();
                                },
                                [](Engine& e) {
                                    GameManager::Instance->state = GameState::Win;
                                    e.Step();
                                }}),
    [](const ::testing::TestParamInfo<JointCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
