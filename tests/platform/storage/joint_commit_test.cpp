/*
 * Checks that writes made inside one change land together, and that a new run finishes or discards
 * whatever a stopped run left in the folder. Begin opens a change, Write holds each text, and End
 * puts the files in place. A run stopped part way leaves a journal that Recover on a later
 * JointCommit replays. The last test takes the same path through Engine, with SaveTogether's scope
 * as the open change.
 */
#include "platform/storage/joint_commit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/core/engine.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_together.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {
namespace fs = std::filesystem;

class JointCommitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vm-commit-" + std::to_string(std::random_device()()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that can't be read gives the same "" as an empty one, so tests of absence use
    // fs::exists instead.
    std::string Text(const char* name) const { return ReadWholeFile(dir / name).value_or(""); }
    void Put(const std::string& name, const std::string& text) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(dir / name) << text;
    }
    bool AnyNameStartsWith(const std::string& prefix) const {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().starts_with(prefix)) return true;
        return false;
    }
    fs::path dir;
};

TEST_F(JointCommitTest, HeldWritesLandTogetherAndAJournalLeftBehindIsFinishedAtStart) {
    Put("a.json", "old a");
    Put("b.json", "old b");
    JointCommit commit(dir);
    int renames = 0;
    // Calls one and two return true and the third gives false, so two renames pass, a.json's among
    // them, and b.json's is refused.
    commit.beforeRename = [&] { return ++renames < 3; };  // dies before b's rename
    commit.Begin();
    EXPECT_TRUE(commit.Write(dir / "a.json", "new a"));
    EXPECT_TRUE(commit.Write(dir / "b.json", "new b"));
    EXPECT_EQ(Text("a.json"), "old a") << "nothing lands while the change is open";
    EXPECT_FALSE(commit.End());
    EXPECT_EQ(Text("a.json"), "new a");
    EXPECT_EQ(Text("b.json"), "old b");
    EXPECT_FALSE(commit.Write(dir / "a.json", "after the kill")) << "a killed run writes nothing";

    // A second object on the same folder stands for the next run: it shares no memory with the
    // first, so b.json's new text can only come from disk.
    JointCommit next(dir);
    next.Recover();
    EXPECT_EQ(Text("a.json"), "new a");
    EXPECT_EQ(Text("b.json"), "new b");
    EXPECT_FALSE(fs::exists(next.journalFile()));
}

TEST_F(JointCommitTest, ADamagedJournalIsKeptAsideAndChangesNothing) {
    struct Case {
        const char* name;
        std::string journal;
    };
    // The first text is cut off before its brackets close, and 1e400 is past a double's limit of
    // about 1.8e308. The others parse as JSON but break a rule on names or shape.
    const std::vector<Case> cases = {
        {"not JSON", "{\"files\": [{\"name\": \"a.json\""},
        {"a number beyond a double", R"({"files": [{"name": "a.json", "contents": 1e400}]})"},
        {"a path out of the folder", R"({"files": [{"name": "../a.json", "contents": "x"}]})"},
        {"a path into a folder", R"({"files": [{"name": "sub/a.json", "contents": "x"}]})"},
        {"no list", R"({"files": 3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("a.json", "kept");
        Put("commit.journal", c.journal);
        JointCommit commit(dir);
        commit.Recover();
        EXPECT_EQ(Text("a.json"), "kept");
        EXPECT_FALSE(fs::exists(commit.journalFile()));
        EXPECT_TRUE(AnyNameStartsWith("commit.journal.corrupt-"));
        // Removes the copy kept aside, or the next case's AnyNameStartsWith would match this
        // case's file and prove nothing.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "a.json") fs::remove(e.path());
    }
}

TEST_F(JointCommitTest, TemporaryFilesOfStoppedRunsAreCleanedAndALiveOnesKept) {
    // Carries this test's own process id, which is certainly running while Recover looks at the
    // name.
    const std::string mine = "prefs.json." + std::to_string(::getpid()) + ".tmp";
    Put(mine, "being written by a live instance");
    Put("Grs.json.tmp", "left by an older build");
    Put("Strs.json.999999999.tmp", "left by a run that is gone");
    JointCommit(dir).Recover();
    EXPECT_TRUE(fs::exists(dir / mine));
    EXPECT_FALSE(fs::exists(dir / "Grs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "Strs.json.999999999.tmp"));
}

TEST_F(JointCommitTest, PreferencesJoinAChangeThroughTheEngine) {
    EngineOptions options = TestOptions();
    options.dataDir = dir;
    Engine engine(options);
    {
        // The change stays open until this object leaves the block, so the checks inside see the
        // held state and those after it the landed one.
        SaveTogether together;
        engine.prefs().SetInt("Gears", 6);
        SaveTogether::Write(dir / "Grs.json", "taken");
        EXPECT_FALSE(fs::exists(dir / "Grs.json"));
        EXPECT_EQ(engine.prefs().GetInt("Gears"), 6) << "the store reads its own change at once";
    }
    EXPECT_EQ(Text("Grs.json"), "taken");
    // A separate Preferences reads the file itself, so the 6 is shown to be on disk and not just
    // in the engine's memory.
    EXPECT_EQ(Preferences(dir / "prefs.json").GetInt("Gears"), 6);
}

}  // namespace
}  // namespace vm::test
