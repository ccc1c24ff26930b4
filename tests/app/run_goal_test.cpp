/*
 * Checks that a run with a limit ends even when game time is stopped, and that the exit code tells
 * how it ended. The first test steps an engine in this process and asks the goal before each frame
 * whether to go on. The others start the built program through the shell, with files prepared in a
 * temporary folder, and compare exit codes: 0 for a run that ended as asked, 1 when the expected
 * end did not come, 2 for arguments that are refused.
 */
#include "app/run_goal.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/text.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {
namespace fs = std::filesystem;

// Time stands still under a pause or help screen; the limit must still end the run.
TEST(RunGoal, ALimitEndsARunWhileTimeStandsStill) {
    struct Case {
        const char* name;
        app::AppOptions options;
        double limit;
    };
    app::AppOptions limited;
    limited.maxSeconds = 0.5;
    limited.expect = "win";
    // No limit is set here, so the goal has to supply its default one.
    app::AppOptions headlessExpect;
    headlessExpect.headless = true;
    headlessExpect.expect = "win";
    const Case cases[] = {{"max-seconds", limited, 0.5},
                          {"a headless run that expects, without a limit", headlessExpect,
                           app::RunGoal::kDefaultHeadlessLimit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine(TestOptions());
        // With a scale of zero the engine still steps but game time stays at 0, so a limit
        // measured in game time would never be reached.
        engine.time().timeScale = 0;
        app::RunGoal goal(c.options);
        EXPECT_EQ(goal.limit(), c.limit);
        int64_t frames = 0;
        // The frame cap turns a limit that never ends the run into a failed check instead of a
        // test that hangs.
        while (goal.KeepGoing(engine) && frames < 1'000'000) {
            engine.Step();
            ++frames;
        }
        // A limit of 0.5 s gives 0.5 * 60 = 30 frames, with two frames of leeway for rounding and
        // for where the count starts.
        EXPECT_NEAR(static_cast<double>(frames), c.limit * 60, 2) << "frames of 1/60 s";
        EXPECT_EQ(engine.time().time, 0) << "game time never moved";
        EXPECT_EQ(goal.ExitCode(), 1) << "the expected end did not come";
    }
}

// Gives each test a fresh folder, removed afterwards with whatever the program stored below it.
class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vm-run-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Each temporary stream closes at the end of its statement, so the files are complete
        // before any program starts.
        std::ofstream(dir / "file") << "a file, not a folder";
        std::ofstream(dir / "header-only.jsonl")
            << R"({"replay": 1, "scene": "Level1", "seed": 1, "lang": "en", "width": 1280, "height": 720})"
            << "\n";
        std::ofstream(dir / "no-steps.json") << R"({"scene": "Level1", "steps": []})";
    }
    void TearDown() override { fs::remove_all(dir); }
    int Exit(const std::string& arguments) const {
        // The last --data-dir wins, so a case may name its own.
        const std::string command =
            Concat(VASSENMOOR_EXECUTABLE, " --data-dir ", (dir / "data").string(), " ", arguments,
                   " >/dev/null 2>&1");
        // The result of system is an encoded status, not the exit code itself, so it has to be
        // unpacked. A shell that did not exit normally gives -1, which matches none of the
        // expected codes.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string In(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

// Level 1 opens with a help screen that stops time: each run must still end.
TEST_F(ProgramRun, EveryLimitedRunEndsWhateverStopsTime) {
    struct Case {
        std::string name;
        std::string arguments;
        int exit;
    };
    // A limit alone is a normal end and gives 0; the same run with an expected win gives 1. The
    // walkthrough without steps gives 1 although its arguments name no expected outcome.
    const std::vector<Case> cases = {
        {"a limit", "--headless --scene Level1 --max-seconds 2", 0},
        {"a limit and an outcome", "--headless --scene Level1 --max-seconds 2 --expect win", 1},
        {"a replay of only a header",
         "--replay " + In("header-only.jsonl") + " --expect win --max-seconds 1", 1},
        {"a walkthrough with no steps", "--walkthrough " + In("no-steps.json") + " --max-seconds 2",
         1},
    };
    for (const Case& c : cases) EXPECT_EQ(Exit(c.arguments), c.exit) << c.name;
}

TEST_F(ProgramRun, FoldersThatCannotServeAreRefusedWithExitTwo) {
    // The path below a regular file can never be created as a folder, and SetUp makes nothing
    // called nowhere. The last case names no folder: a limit that is not a number is refused with
    // the same code.
    const std::vector<std::string> cases = {
        "--headless --scene Level1 --data-dir " + In("file"),
        "--headless --scene Level1 --data-dir " + In("file") + "/below",
        "--headless --scene Level1 --assets " + In("nowhere"),
        "--headless --scene Level1 --assets " + In("file"),
        "--headless --scene Level1 --max-seconds nan",
    };
    for (const std::string& arguments : cases) EXPECT_EQ(Exit(arguments), 2) << arguments;
}

}  // namespace
}  // namespace vm::test
