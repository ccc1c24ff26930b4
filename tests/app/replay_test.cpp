/*
 * Checks that a recorded run plays back to the same end, that a damaged recording is refused with
 * a message naming its place, and that the command line accepts good options and rejects bad ones.
 * The playback test runs one scene in two engines with the same seed. The first gets queued events
 * and uneven frame times while a recorder writes them down; the second gets only what is read back
 * from that file. Another test runs the built program on a stored recording and judges it by its
 * exit status.
 */
#include "app/replay.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "app/command_line.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {

/// Moves with the keys and jumps to touches, with a little randomness, so that a
/// replay only matches when every event lands in the same frame.
class InputFollower : public Component {
  public:
    // The position is read once, changed by whichever inputs are active and written back at the
    // end, so x, y and z each carry the trace of a different kind of input.
    void Update() override {
        Vec3 p = transform().position();
        // A random number is drawn only while D is held. A frame of 1/60 s moves x by about 0.008
        // to 0.025, so holding the key for one frame more or less changes both the distance and
        // how many numbers are drawn.
        if (Input::GetKey(KeyCode::D)) p.x += Time::deltaTime() * Random::Range(0.5f, 1.5f);
        if (Input::GetKeyDown(KeyCode::Space)) p.y += 1;
        if (Input::touchCount() > 0) p.z = Input::GetTouch(0).position.x / 100;
        transform().SetPosition(p);
    }
};
// No test adds this component by hand. It arrives with the loaded scene, so it has to be
// registered before that scene loads.
VM_REGISTER_COMPONENT(InputFollower, Component)

namespace {

// Owns its engine through a pointer, so a run can be returned from a function while the engine
// stays at one address.
struct TrackRun {
    std::unique_ptr<Engine> engine;
    Vec3 RunnerPosition() const {
        return engine->FindObjectByPath("Runner")->transform().position();
    }
};

// Both the recording and the playback start here, so they differ only in the seed passed in and in
// what is fed to them afterwards. A failed load is reported with EXPECT because ASSERT cannot
// return from a function that has a result.
TrackRun StartTrack(uint32_t seed) {
    EngineOptions options = TestOptions();
    options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "app");
    options.seed = seed;
    TrackRun run{std::make_unique<Engine>(options)};
    EXPECT_TRUE(run.engine->scenes().LoadSceneNow("Track"));
    return run;
}

InputEvent Key(InputEvent::Type type, KeyCode key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

TEST(Replay, ARecordedRunPlaysBackToTheSameEnd) {
    // The process id keeps test processes running side by side from writing to the same file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("vm-replay-" + std::to_string(::getpid()) + ".jsonl");
    Vec3 recordedEnd;
    {
        // The block ends the recorder first and its engine after it, both before the file is read
        // back.
        TrackRun run = StartTrack(7);
        // The recorder starts before the first frame, so that all forty are written. The seed in
        // its header must be the one the engine was started with, as playback takes it from there.
        app::ReplayRecorder recorder(*run.engine, file, {"Track", 7, "en", 1280, 720});
        // Uneven steps make the end position depend on each frame's own time; a playback at one
        // fixed rate would drift away from it.
        const float frameTimes[] = {1 / 60.f, 1 / 30.f, 0.05f, 1 / 60.f};
        for (int frame = 0; frame < 40; ++frame) {
            using T = InputEvent::Type;
            // Events are queued before RunFrame, so they belong to the frame about to run. D goes
            // down at frame 2 and up at frame 30, which gives 28 frames of movement, 2 to 29.
            if (frame == 2) run.engine->input().Queue(Key(T::KeyDown, KeyCode::D));
            if (frame == 9) run.engine->input().Queue(Key(T::KeyDown, KeyCode::Space));
            if (frame == 10) run.engine->input().Queue(Key(T::KeyUp, KeyCode::Space));
            if (frame == 20) {
                InputEvent touch;
                touch.type = T::TouchDown;
                // The touch is never lifted, so z stays at 250 / 100 = 2.5 to the end.
                touch.position = {250, 40};
                run.engine->input().Queue(touch);
            }
            if (frame == 30) run.engine->input().Queue(Key(T::KeyUp, KeyCode::D));
            run.engine->RunFrame(frameTimes[frame % 4]);
        }
        recordedEnd = run.RunnerPosition();
    }
    std::string error;
    auto replay = app::ReadReplay(file, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->header.scene, "Track");
    ASSERT_EQ(replay->frames.size(), 40u);

    TrackRun again = StartTrack(replay->header.seed);
    for (const auto& frame : replay->frames) app::PlayFrame(*again.engine, frame);
    EXPECT_EQ(again.RunnerPosition(), recordedEnd) << "bit for bit";
    // Two runs that both ignored their input would also match, so these checks prove that the key,
    // the jump and the touch each had an effect.
    EXPECT_GT(recordedEnd.x, 0);
    EXPECT_EQ(recordedEnd.y, 1);
    EXPECT_FLOAT_EQ(recordedEnd.z, 2.5f);
    std::filesystem::remove(file);
}

TEST(Replay, ADamagedRecordingNamesTheLineAndThePlace) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("vm-bad-replay-" + std::to_string(::getpid()) + ".jsonl");
    // Only the version and the scene are given here. The cases built on this header expect their
    // error on a later line, so the other header fields may be left out.
    const std::string header = R"({"replay":1,"scene":"Track"})";
    const std::string frame = R"({"dt":0.016})";
    struct Case {
        std::string text;
        const char* says;
    };
    // Each expected text is a part of the message: the line number, then the path of the bad value
    // inside that line's JSON. In {"dt":1e400} the number starts at column 7 and is too large for
    // a double. The \xff byte is not valid UTF-8.
    const Case cases[] = {
        {header + "\n" + frame + "\n" + R"({"dt":"soon"})", ":3: /dt: expected a number"},
        {header + "\n" + R"({"dt":1e400})", ":2: not valid JSON at column 7"},
        {header + "\n" + "{\"dt\":0.016,\"events\":[{\"type\":\"k\xff\"}]}", ":2: not valid JSON"},
        {R"({"replay":1,"scene":"Track","seed":"x"})", ":1: /seed: expected a whole number"},
        {R"({"replay":1,"scene":"Track","seed":-1})", ":1: /seed: expected a whole number from 0"},
        {R"({"replay":1,"scene":"Track","width":"x"})", ":1: /width: expected a whole number"},
        {R"({"replay":1,"scene":"Track","width":0})",
         ":1: /width: expected a whole number from 16"},
        {R"({"replay":1,"scene":"Track","height":99999})", ":1: /height"},
        {R"({"replay":1,"scene":"Track","lang":5})", ":1: /lang: expected one of"},
        {R"({"replay":2,"scene":"Track"})", ":1: /replay: expected 1"},
        {R"({"scene":"Track"})", ":1: /replay"},
        {header + "\n" + R"({"dt":0.016,"events":[{"type":"touch_down","id":"a"}]})",
         ":2: /events/0/id: expected a whole number"},
        {header + "\n" + R"({"dt":0.016,"events":[{"type":"key_down","key":"hyperspace"}]})",
         ":2: /events/0/key"},
        {header + "\n" + R"({"dt":0.016,"events":[{"type":"teleport"}]})", ":2: /events/0/type"},
    };
    for (const Case& c : cases) {
        // The temporary stream empties the file left by the case before and closes at the end of
        // this statement, so the text is on disk before it is read.
        std::ofstream(file) << c.text << "\n";
        std::string error;
        std::optional<app::Replay> replay;
        // Bad input must come back as an empty result with a message, not as an exception. The
        // variable is declared outside because the macro wraps the assignment in its own scope.
        ASSERT_NO_THROW(replay = app::ReadReplay(file, error)) << c.text;
        EXPECT_FALSE(replay) << c.text;
        EXPECT_TRUE(error.starts_with(file.string())) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::filesystem::remove(file);
}

// A recorded play of the first level (the walkthrough bot's fingers, recorded
// with --record) plays back through the real program to the same win.
TEST(Replay, TheRecordedFirstLevelWinsAgain) {
    const std::string command = Concat(VASSENMOOR_EXECUTABLE, " --replay ",
                                       (FixtureDir() / "replays/Level1Walk.jsonl").string(),
                                       " --expect win --max-seconds 60 2>/dev/null");
    // A raw status of zero means that the program ended normally with exit code 0; the time limit
    // keeps a run that never wins from hanging the test.
    EXPECT_EQ(std::system(command.c_str()), 0)
        << "re-record it with --walkthrough assets/Walkthroughs/Level1.json "
           "--record tests/fixtures/replays/Level1Walk.jsonl when Level 1 changes";
}

TEST(CommandLine, ReadsEveryOptionAndRejectsMistakes) {
    const char* good[] = {"vassenmoor", "--headless", "--scene",  "Level3", "--assets",
                          "/tmp/a",     "--lang",     "ru",       "--seed", "42",
                          "--size",     "800x600",    "--expect", "win",    "--max-seconds",
                          "90",         "--frames",   "5"};
    std::string error;
    auto o = app::ParseCommandLine(static_cast<int>(std::size(good)), good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "Level3");
    EXPECT_EQ(o->assetOverlays.size(), 1u);
    EXPECT_EQ(o->language, "ru");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    EXPECT_EQ(o->expect, "win");
    EXPECT_EQ(o->maxSeconds, 90);
    EXPECT_EQ(o->frames, 5);

    // Each list holds one mistake. The value nan needs its own case because every ordered
    // comparison with it is false, so a check for numbers below zero would let it through.
    const std::vector<std::vector<const char*>> bad = {
        {"vassenmoor", "--scene"},
        {"vassenmoor", "--lang", "de"},
        {"vassenmoor", "--size", "big"},
        {"vassenmoor", "--expect", "draw"},
        {"vassenmoor", "--max-seconds", "-1"},
        {"vassenmoor", "--max-seconds", "nan"},
        {"vassenmoor", "--max-seconds", "inf"},
        {"vassenmoor", "--max-seconds", "1e400"},
        {"vassenmoor", "--seed", "x"},
        {"vassenmoor", "--frobnicate"},
        {"vassenmoor", "--record", "a", "--replay", "b"},
    };
    for (const auto& args : bad) {
        // Clearing the message keeps one left by the previous case from satisfying the check
        // below.
        error.clear();
        EXPECT_FALSE(app::ParseCommandLine(static_cast<int>(args.size()), args.data(), error))
            << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace vm::test
