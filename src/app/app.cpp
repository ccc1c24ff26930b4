/*
 * Turns the command line into one run of the engine and an exit code. Main checks the folders and
 * reads any walkthrough or recording first, because both can change the options from which
 * MakeEngineOptions builds the engine. It then takes the first mode that applies: sound export,
 * level check, overview, automation, a run without a window, or the window. The helpers for these
 * modes return the exit code themselves: 2 when an output cannot be written, 1 when a walkthrough
 * or level check falls short, and whatever RunGoal decides for a headless run.
 */
#include "app/app.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/automation.h"
#include "app/command_line.h"
#include "app/debug_views.h"
#include "app/level_check.h"
#include "app/level_check_notice.h"
#include "app/overview.h"
#include "app/replay.h"
#include "app/run_goal.h"
#include "app/state_report.h"
#include "app/walkthrough.h"
#include "app/window_loop.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_export.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/platform_info.h"

namespace vm::app {
namespace {

EngineOptions MakeEngineOptions(const AppOptions& o) {
    EngineOptions e;
    e.assetRoots = o.assetOverlays;
    // Added last, so that the overlays, in the order of the command line, come before the game's
    // own assets.
    e.assetRoots.push_back(DefaultAssetRoot());
    // Headless runs are for tests and tools: a fresh folder each time, unless told,
    // so that they repeat and never touch the player's progress.
    e.dataDir = !o.dataDir.empty() ? o.dataDir
                : o.headless       ? std::filesystem::path()
                                   : PlatformInfo::DefaultDataDir();
    e.language = o.language;
    e.seed = o.seed;
    e.headless = o.headless;
    return e;
}

/// The scene the game opens with, from Settings/Game.json.
std::string FirstScene(Engine& engine) {
    auto settings = engine.resources().LoadJson("Settings/Game");
    if (settings && settings->contains("firstScene") && (*settings)["firstScene"].is_string()) {
        return (*settings)["firstScene"].get<std::string>();
    }
    // A missing file, a missing key and a value that is not a string all end here. The empty name
    // returned then goes on to the scene load.
    Log::Content("Settings/Game.json", "/firstScene", "expected the name of the first scene");
    return {};
}

// The folders the command line names must be usable before anything starts: an
// overlay that is not there would be ignored without a word, and a data folder that
// cannot be made would lose every save.
bool CheckFolders(const AppOptions& o, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const fs::path& overlay : o.assetOverlays) {
        // With an error code passed in, a failed lookup gives false instead of throwing, so a path
        // that cannot be examined is refused like a missing one.
        if (!fs::is_directory(overlay, ec)) {
            error = Concat("--assets ", overlay.string(), ": no such folder");
            return false;
        }
    }
    if (o.dataDir.empty()) return true;
    // Tested before the folder is made, so that a plain file in the way gets a message of its own.
    if (fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec)) {
        error = Concat("--data-dir ", o.dataDir.string(), ": not a folder");
        return false;
    }
    // The return value is not used: it is also false when the folder already exists, which is fine
    // here. The error code and the test after it decide.
    fs::create_directories(o.dataDir, ec);
    if (ec || !fs::is_directory(o.dataDir)) {
        error = Concat("--data-dir ", o.dataDir.string(),
                       ": cannot create the folder: ", ec ? ec.message() : "unknown reason");
        return false;
    }
    return true;
}

int RunHeadless(Engine& engine, const AppOptions& o, const Replay* replay) {
    RunGoal goal(o);
    // True when something other than a frame count ends the run: an expected outcome or a time
    // limit.
    const bool open = !o.expect.empty() || o.maxSeconds > 0;
    // Counts replayed frames too, so --frames is a total. With --frames 10, a recording of 4
    // frames is followed by 6 more steps, and one of 12 frames by none.
    int framesRun = 0;
    if (replay) {
        for (const ReplayFrame& frame : replay->frames) {
            PlayFrame(engine, frame);
            ++framesRun;
            // Asked after each replayed frame: once the goal is settled, the rest of the recording
            // is not played.
            if (!goal.KeepGoing(engine)) return goal.ExitCode();
        }
    }
    if (!open) {
        // Without a goal a headless run is a check that the scene runs.
        for (; framesRun < o.frames; ++framesRun) engine.Step();
    } else {
        while (goal.KeepGoing(engine)) engine.Step();
    }
    if (!o.screenshotFile.empty()) {
        std::string error;
        if (!CaptureScreenshot(engine, o.screenshotFile, &error)) {
            std::fprintf(stderr, "vassenmoor: no screenshot: %s\n", error.c_str());
            return 2;
        }
    }
    return goal.ExitCode();
}

int RunWalkthrough(Engine& engine, const AppOptions& o, const Walkthrough& w) {
    // Without --max-seconds the walkthrough still gets a limit, 600 seconds, so one that never
    // reaches an outcome cannot hold up the run for good.
    const double limit = o.maxSeconds > 0 ? o.maxSeconds : 600;
    const WalkthroughResult r = PlayWalkthrough(engine, w, limit);
    const std::string name = o.walkthroughFile.filename().string();
    std::printf("walkthrough %s: %s\n", name.c_str(), DescribeResult(r).c_str());
    // A walkthrough is meant to win unless told otherwise. With --expect lose, a loss returns 0
    // and a win returns 1.
    const std::string wanted = o.expect.empty() ? "win" : o.expect;
    if (r.outcome != wanted) return 1;
    // A win that falls short of what the walkthrough promises proves too little.
    const std::string unmet = r.outcome == "win" ? UnmetExpectations(w, r) : std::string();
    if (unmet.empty()) return 0;
    std::printf("walkthrough %s: short of its expectations: %s\n", name.c_str(), unmet.c_str());
    return 1;
}

// Lists what is wrong with one level or all of them; 0 only when nothing is.
int RunLevelCheck(Engine& engine, const std::string& which) {
    const std::vector<std::string> levels =
        which == "all" ? ListLevels(engine) : std::vector<std::string>{which};
    size_t total = 0;
    for (const std::string& level : levels) {
        const std::vector<LevelFinding> findings = CheckLevel(engine, level);
        for (const LevelFinding& f : findings) std::printf("%s\n", f.Message().c_str());
        std::printf(
            "%s: %s\n", level.c_str(),
            findings.empty()
                ? "no findings"
                : Concat(findings.size(), findings.size() == 1 ? " finding" : " findings").c_str());
        total += findings.size();
    }
    // The sum over the levels decides: findings of 0, 2 and 1 make 3, so the exit code is 1
    // although the first level had none.
    return total == 0 ? 0 : 1;
}

// The route may be null: Main passes a walkthrough only when one was read.
int RunOverview(Engine& engine, const AppOptions& o, const Walkthrough* route) {
    // The first frame: what a level removes as it starts (gears already taken) is gone.
    engine.Step();
    OverviewPicture picture;
    std::string error;
    if (!WriteOverview(engine, o.overviewFile, route, picture, &error)) {
        std::fprintf(stderr, "vassenmoor: no overview: %s\n", error.c_str());
        return 2;
    }
    std::printf("overview of %s: %s, %dx%d pixels, %zu marks\n", o.scene.c_str(),
                o.overviewFile.string().c_str(), picture.width, picture.height,
                picture.marks.size());
    return 0;
}

}  // namespace

int Main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseCommandLine(argc, argv, error);
    // Looks at the raw arguments before the parse result is judged, so --help beside a faulty flag
    // still prints the usage and returns 0. Index 0 is the program's name.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        }
    }
    if (!parsed) {
        std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
        return 2;
    }
    // A copy to work on: the walkthrough, the recording and the first scene fill in or replace
    // values below.
    AppOptions o = *parsed;
    if (!CheckFolders(o, error)) {
        std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
        return 2;
    }

    std::optional<Walkthrough> walkthrough;
    if (!o.walkthroughFile.empty()) {
        walkthrough = ReadWalkthrough(o.walkthroughFile, error);
        if (!walkthrough) {
            std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
            return 2;
        }
        // A scene named on the command line wins over the one in the file.
        if (o.scene.empty()) o.scene = walkthrough->scene;
    }

    std::optional<Replay> replay;
    if (!o.replayFile.empty()) {
        replay = ReadReplay(o.replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
            return 2;
        }
        if (o.scene.empty()) o.scene = replay->header.scene;
        // Seed and screen size always come from the recording, whatever the command line says,
        // since the recorded input belongs to them. Scene and language only fill in what was left
        // empty.
        o.seed = replay->header.seed;
        if (o.language.empty()) o.language = replay->header.language;
        o.width = replay->header.width;
        o.height = replay->header.height;
    }

    if (!o.exportSoundsDir.empty()) {
        // Set before the options are made: a headless engine gets no default data folder, so an
        // export stays away from the player's saves.
        o.headless = true;
        Engine engine(MakeEngineOptions(o));
        if (!ExportSounds(engine, o.exportSoundsDir, &error)) {
            std::fprintf(stderr, "vassenmoor: %s\n", error.c_str());
            return 2;
        }
        return 0;
    }

    if (!o.checkLevel.empty()) {
        Engine engine(MakeEngineOptions(o));
        return RunLevelCheck(engine, o.checkLevel);
    }

    Engine engine(MakeEngineOptions(o));
    // A named local declared after the engine, so it lasts until Main returns and is destroyed
    // before the engine it was given.
    const LevelFaultNotice faults(engine);
    engine.input().screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};
    if (RenderSystem* render = engine.GetSystem<RenderSystem>())
        render->debugPhysics = o.debugPhysics;
    if (o.debugPhysics) InstallDebugViews(engine);
    // Comes after the walkthrough and the recording have had their chance to name the scene.
    if (o.scene.empty()) o.scene = FirstScene(engine);
#ifdef __EMSCRIPTEN__
    // A page has no console to play a walkthrough in: it plays in view, in the window.
    const bool windowed = !o.automation && (!o.headless || walkthrough.has_value());
#else
    const bool windowed = !o.headless && !o.automation && !walkthrough;
#endif
    // The window opens the scene itself, behind its loading cue.
    if (!windowed && !engine.scenes().LoadSceneNow(o.scene, &error)) {
        std::fprintf(stderr, "vassenmoor: cannot open scene \"%s\": %s\n", o.scene.c_str(),
                     error.c_str());
        return 2;
    }

    if (!o.overviewFile.empty())
        return RunOverview(engine, o, walkthrough ? &*walkthrough : nullptr);

    if (o.automation) {
        Automation automation(engine);
        return automation.Run(std::cin, std::cout);
    }

    std::unique_ptr<ReplayRecorder> recorder;
    // Must run once the scene is open and before its first recorded frame. The headless path calls
    // it itself after loading; the window gets it as its sceneReady callback. It returns true when
    // no recording was asked for, so false means only that the file could not be written.
    auto startRecording = [&] {
        if (o.recordFile.empty()) return true;
        recorder = std::make_unique<ReplayRecorder>(
            engine, o.recordFile, ReplayHeader{o.scene, o.seed, o.language, o.width, o.height});
        if (recorder->ok()) return true;
        std::fprintf(stderr, "vassenmoor: cannot write recording %s\n",
                     o.recordFile.string().c_str());
        return false;
    };

    if (!windowed) {
        if (!startRecording()) return 2;
        if (walkthrough) return RunWalkthrough(engine, o, *walkthrough);
        return RunHeadless(engine, o, replay ? &*replay : nullptr);
    }

    // The window opens the sound device once its first picture is up.
    return RunWindow(engine, o, {.sceneReady = startRecording, .afterFrame = nullptr});
}

}  // namespace vm::app
