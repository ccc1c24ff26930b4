// What a player waits for: start-up to the first frame, building each level and one
// simulated frame of the busiest level (the memory a level takes is memory_bench.cpp).
// The game is compared only with itself: run before and after a change and read the
// ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

// A data folder kept between engines, so the sound cache of one run serves the next,
// as a player's folder does from the second launch on.
fs::path KeptDataDir() {
    return fs::temp_directory_path() / "vassenmoor-startup-bench";
}

std::unique_ptr<vm::Engine> MakeEngine(bool keptData) {
    vm::EngineOptions options;
    options.assetRoots = {vm::DefaultAssetRoot()};
    options.language = "en";
    if (keptData) options.dataDir = KeptDataDir();
    return std::make_unique<vm::Engine>(options);
}

// Start-up to the first frame of a scene, headless: the engine, the scene and one
// frame (which starts the scene's music). Fresh: an empty data folder, as on the
// first launch; kept: the folder of the run before.
void StartToFirstFrame(benchmark::State& state, const char* scene, bool keptData) {
    if (keptData) MakeEngine(true)->scenes().LoadSceneNow(scene);  // fills the cache once
    for (auto _ : state) {
        auto engine = MakeEngine(keptData);
        if (!engine->scenes().LoadSceneNow(scene)) {
            state.SkipWithError("the scene did not open");
            break;
        }
        engine->Step();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(StartToFirstFrame, LogoFresh, "LogoScene", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstFrame, Level1Fresh, "Level1", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartToFirstFrame, Level1Kept, "Level1", true)->Unit(benchmark::kMillisecond);

// Opening a level: the first time in a process (templates and content read for the
// first time) and again once they are read.
void BuildLevel(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeEngine(true);
        state.ResumeTiming();
        const auto first = std::chrono::steady_clock::now();
        engine->scenes().LoadSceneNow(scene);
        const auto warm = std::chrono::steady_clock::now();
        engine->scenes().LoadSceneNow(scene);
        const auto end = std::chrono::steady_clock::now();
        state.counters["first_ms"] =
            std::chrono::duration<double, std::milli>(warm - first).count();
        state.counters["again_ms"] = std::chrono::duration<double, std::milli>(end - warm).count();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BuildLevel, Level1, "Level1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, Level2, "Level2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, Level3, "Level3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, Level4, "Level4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, Level5, "Level5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, EnemyArena, "EnemyArena")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, ActionsPlayground, "ActionsPlayground")
    ->Unit(benchmark::kMillisecond);

// One frame of play, after the level has settled for two seconds.
void SimulatedFrame(benchmark::State& state, const char* scene) {
    auto engine = MakeEngine(true);
    engine->scenes().LoadSceneNow(scene);
    engine->StepFrames(120);
    for (auto _ : state) engine->Step();
}
BENCHMARK_CAPTURE(SimulatedFrame, Level1, "Level1")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SimulatedFrame, EnemyArena, "EnemyArena")->Unit(benchmark::kMicrosecond);

}  // namespace
