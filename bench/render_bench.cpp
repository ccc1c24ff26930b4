// Frame cost of a scene drawn off-screen at 1280 x 720 with each quality preset, next
// to the showcase's frames simulated without drawing, so the figure reads as a share
// of the frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/platform_info.h"
#include "platform/storage/preferences.h"

namespace {

std::unique_ptr<vm::Engine> ShowcaseEngine(const char* scene = "Showcase") {
    vm::EngineOptions o;
    o.assetRoots = {vm::DefaultAssetRoot()};
    o.language = "en";
    auto engine = std::make_unique<vm::Engine>(o);
    engine->input().screenSize = {1280, 720};
    // The level in view, not its first help screen.
    engine->prefs().SetInt("FirstHelp", 1);
    engine->scenes().LoadSceneNow(scene);
    engine->StepFrames(10);
    return engine;
}

void BM_ShowcaseSimulatedFrame(benchmark::State& state) {
    auto engine = ShowcaseEngine();
    for (auto _ : state) engine->Step();
}
BENCHMARK(BM_ShowcaseSimulatedFrame)->Unit(benchmark::kMillisecond);

constexpr int kWarmUpFrames = 40;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A scene drawn off-screen at 1280 x 720 with one quality preset (the argument, 0 the
// cheapest). core_s_per_frame is the CPU time of the whole process a frame, the
// software renderer's threads included: on llvmpipe that is the cost of drawing.
// With `panMetresPerFrame` the main camera moves sideways that far each frame, as it
// does behind a running hero: the shadow map's kept part is made again whenever the
// view leaves its box.
void DrawnFrame(benchmark::State& state, const char* scene, float panMetresPerFrame = 0) {
    auto engine = ShowcaseEngine(scene);
    auto* renderer = engine->GetSystem<vm::RenderSystem>();
    const int preset = static_cast<int>(state.range(0));
    renderer->SetQualityCeiling(preset);
    engine->platform().SetQualityLevel(preset);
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
    // Frames first: the programs a surface asks for later, the sounds the level
    // starts and the kept shadow map of the casters that stand still are made once,
    // not the frame's cost.
    for (int i = 0; i < kWarmUpFrames; ++i) {
        engine->Step();
        renderer->RenderToPixels(1280, 720, pixels, &error);
    }
    vm::Camera* eye = panMetresPerFrame > 0 ? vm::Camera::main() : nullptr;
    if (eye) {
        // The camera is moved by the benchmark alone: what follows the hero rests.
        for (const auto& c : eye->gameObject().components()) {
            if (c.get() != eye) c->SetEnabled(false);
        }
    }
    const vm::Vec3 start = eye ? eye->transform().position() : vm::Vec3(0);
    const double cpu0 = ProcessCpuSeconds();
    int frame = 0;
    for (auto _ : state) {
        engine->Step();
        if (eye) eye->transform().SetPosition(start + vm::Vec3(panMetresPerFrame * ++frame, 0, 0));
        renderer->RenderToPixels(1280, 720, pixels, &error);
    }
    state.counters["core_s_per_frame"] =
        (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
    state.SetLabel(renderer->quality().name);
}
BENCHMARK_CAPTURE(DrawnFrame, Showcase, "Showcase")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK_CAPTURE(DrawnFrame, Level1, "Level1")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
// Level 1 with the view moving at 5 m/s (60 frames a second).
BENCHMARK_CAPTURE(DrawnFrame, Level1Panning, "Level1", 5.0f / 60)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
// A level whose walls and trees dissolve between the camera and the hero.
BENCHMARK_CAPTURE(DrawnFrame, Level10, "Level10")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
