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
    void Update() override {
        Vec3 p = transform().position();
        if (Input::GetKey(KeyCode::D)) p.x += Time::deltaTime() * Random::Range(0.5f, 1.5f);
        if (Input::GetKeyDown(KeyCode::Space)) p.y += 1;
        if (Input::touchCount() > 0) p.z = Input::GetTouch(0).position.x / 100;
        transform().SetPosition(p);
    }
};
VM_REGISTER_COMPONENT(InputFollower, Component)

namespace {

struct TrackRun {
    std::unique_ptr<Engine> engine;
    Vec3 RunnerPosition() const { return engine->FindObjectByPath("Runner")->transform().position(); }
};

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
    const auto file = std::filesystem::temp_directory_path() / ("vm-replay-" + std::to_string(::getpid()) + ".jsonl");
    Vec3 recordedEnd;
    {
        TrackRun run = StartTrack(7);
        app::ReplayRecorder recorder(*run.engine, file, {"Track", 7, "en", 1280, 720});
        const float frameTimes[] = {1 / 60.f, 1 / 30.f, 0.05f, 1 / 60.f};
        for (int frame = 0; frame < 40; ++frame) {
            using T = InputEvent::Type;
            if (frame == 2) run.engine->input().Queue(Key(T::KeyDown, KeyCode::D));
            if (frame == 9) run.engine->input().Queue(Key(T::KeyDown, KeyCode::Space));
            if (frame == 10) run.engine->input().Queue(Key(T::KeyUp, KeyCode::Space));
            if (frame == 20) {
                InputEvent touch;
                touch.type = T::TouchDown;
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
    EXPECT_GT(recordedEnd.x, 0);
    EXPECT_EQ(recordedEnd.y, 1);
    EXPECT_FLOAT_EQ(recordedEnd.z, 2.5f);
    std::filesystem::remove(file);
}

TEST(Replay, ADamagedRecordingNamesTheLine) {
    const auto file = std::filesystem::temp_directory_path() / ("vm-bad-replay-" + std::to_string(::getpid()) + ".jsonl");
    std::ofstream(file) << R"({"replay":1,"scene":"Track"})" << "\n" << R"({"dt":0.016})" << "\n" << R"({"dt":"soon"})" << "\n";
    std::string error;
    EXPECT_FALSE(app::ReadReplay(file, error));
    EXPECT_NE(error.find(":3:"), std::string::npos) << error;
    std::filesystem::remove(file);
}

// A recorded play of the first level (the walkthrough bot's fingers, recorded
// with --record) plays back through the real program to the same win.
TEST(Replay, TheRecordedFirstLevelWinsAgain) {
    const std::string command = Concat(VASSENMOOR_EXECUTABLE, " --replay ", (FixtureDir() / "replays/Level1Walk.jsonl").string(),
                                       " --expect win --max-seconds 60 2>/dev/null");
    EXPECT_EQ(std::system(command.c_str()), 0) << "re-record it with --walkthrough assets/Walkthroughs/Level1.json "
                                                  "--record tests/fixtures/replays/Level1Walk.jsonl when Level 1 changes";
}

TEST(CommandLine, ReadsEveryOptionAndRejectsMistakes) {
    const char* good[] = {"vassenmoor", "--headless", "--scene", "Level3", "--assets", "/tmp/a", "--lang", "ru",
                          "--seed", "42", "--size", "800x600", "--expect", "win", "--max-seconds", "90", "--frames", "5"};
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

    const std::vector<std::vector<const char*>> bad = {
        {"vassenmoor", "--scene"},           {"vassenmoor", "--lang", "de"},     {"vassenmoor", "--size", "big"},
        {"vassenmoor", "--expect", "draw"},  {"vassenmoor", "--max-seconds", "-1"}, {"vassenmoor", "--seed", "x"},
        {"vassenmoor", "--frobnicate"},      {"vassenmoor", "--record", "a", "--replay", "b"},
    };
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(app::ParseCommandLine(static_cast<int>(args.size()), args.data(), error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace vm::test
