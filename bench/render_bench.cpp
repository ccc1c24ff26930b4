// Frame cost of the showcase drawn off-screen at 1280 x 720, next to the same
// frames simulated without drawing, so the figure reads as a share of the frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <thread>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"

namespace {

std::unique_ptr<vm::Engine> ShowcaseEngine() {
    vm::EngineOptions o;
    o.assetRoots = {vm::DefaultAssetRoot()};
    o.language = "en";
    auto engine = std::make_unique<vm::Engine>(o);
    engine->input().screenSize = {1280, 720};
    engine->scenes().LoadSceneNow("Showcase");
    engine->StepFrames(10);
    return engine;
}

void BM_ShowcaseSimulatedFrame(benchmark::State& state) {
    auto engine = ShowcaseEngine();
    for (auto _ : state) engine->Step();
}
BENCHMARK(BM_ShowcaseSimulatedFrame)->Unit(benchmark::kMillisecond);

void BM_ShowcaseDrawnFrame(benchmark::State& state) {
    auto engine = ShowcaseEngine();
    auto* renderer = engine->GetSystem<vm::RenderSystem>();
    std::vector<uint8_t> pixels;
    std::string error;
    if (!renderer->RenderToPixels(1280, 720, pixels, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    static bool printed = false;
    if (!printed) {
        printed = true;
        std::printf("renderer: %s, %u CPUs\n", renderer->rendererName().c_str(),
                    std::thread::hardware_concurrency());
    }
    for (auto _ : state) {
        engine->Step();
        renderer->RenderToPixels(1280, 720, pixels, &error);
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
}
BENCHMARK(BM_ShowcaseDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
