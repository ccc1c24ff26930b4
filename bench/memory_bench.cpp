// The memory a level takes: resident memory after ten seconds in Level 1, headless and
// drawn off-screen at 1280 x 720 with the cheap preset, and the share each step added.
// Run one at a time (--benchmark_filter=MemoryInLevel/Level1$, then .../Level1Drawn)
// for figures free of the other benchmarks' leftovers; compare the game only with
// itself, before and after a change.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/platform_info.h"
#include "platform/storage/preferences.h"

namespace {

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A data folder kept between runs, so the sounds come from the cache as on a player's
// second launch.
std::unique_ptr<vm::Engine> MakeEngine() {
    vm::EngineOptions options;
    options.assetRoots = {vm::DefaultAssetRoot()};
    options.language = "en";
    options.dataDir = std::filesystem::temp_directory_path() / "vassenmoor-memory-bench";
    auto engine = std::make_unique<vm::Engine>(options);
    engine->input().screenSize = {1280, 720};
    // The level in play, past its first help screen.
    engine->prefs().SetInt("FirstHelp", 1);
    return engine;
}

/// Draws `frames` frames off-screen; false (the error given to the benchmark) when the
/// machine has no GL. The picture read back is let go, so it counts for nothing.
bool DrawFrames(benchmark::State& state, vm::Engine& engine, int frames) {
    auto* renderer = engine.GetSystem<vm::RenderSystem>();
    std::vector<uint8_t> pixels;
    std::string error;
    for (int i = 0; i < frames; ++i) {
        engine.Step();
        if (!renderer->RenderToPixels(1280, 720, pixels, &error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
    }
    return true;
}

// Resident memory after ten seconds in a level, and how much of it the level and its
// sounds added to an engine with no scene.
void MemoryInLevel(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        auto engine = MakeEngine();
        const double before = ResidentMiB();
        engine->scenes().LoadSceneNow(scene);
        engine->StepFrames(600);
        state.counters["resident_MiB"] = ResidentMiB();
        state.counters["level_MiB"] = ResidentMiB() - before;
    }
}
BENCHMARK_CAPTURE(MemoryInLevel, Level1, "Level1")->Iterations(1)->Unit(benchmark::kMillisecond);

// The same level drawn: context_MiB is what the GL driver takes for a context and an
// empty frame (the share an empty GL window holds too), drawn_MiB what drawing the
// level adds on top of it (programs, textures, targets, buffers, the driver's work).
void MemoryInLevelDrawn(benchmark::State& state, const char* scene) {
    for (auto _ : state) {
        auto engine = MakeEngine();
        auto* renderer = engine->GetSystem<vm::RenderSystem>();
        renderer->SetQualityCeiling(0);
        engine->platform().SetQualityLevel(0);
        const double start = ResidentMiB();
        if (!DrawFrames(state, *engine, 1)) return;
        const double context = ResidentMiB();
        engine->scenes().LoadSceneNow(scene);
        engine->StepFrames(600);
        const double level = ResidentMiB();
        if (!DrawFrames(state, *engine, 60)) return;
        state.counters["resident_MiB"] = ResidentMiB();
        state.counters["context_MiB"] = context - start;
        state.counters["level_MiB"] = level - context;
        state.counters["drawn_MiB"] = ResidentMiB() - level;
        state.SetLabel(renderer->quality().name + " on " + renderer->rendererName());
    }
}
BENCHMARK_CAPTURE(MemoryInLevelDrawn, Level1, "Level1")
    ->Name("MemoryInLevel/Level1Drawn")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
