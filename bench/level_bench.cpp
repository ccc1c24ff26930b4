// Building a level from its data file: 300 records from 30 templates.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/load_scene_manager.h"
#include "data/level_data.h"
#include "platform/core/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;

/// Writes a throw-away asset root with 30 small templates and a 300-record level.
fs::path MakeLevelAssets() {
    const fs::path root = fs::temp_directory_path() / "vassenmoor-level-bench";
    fs::create_directories(root / "Prefabs/Environment");
    fs::create_directories(root / "LevelsDataJSON");
    fs::create_directories(root / "Scenes");
    for (int t = 0; t < 30; ++t) {
        // A template of a few pieces, like a tree or a rock pile.
        std::ofstream(root / "Prefabs/Environment" / ("Piece" + std::to_string(t) + ".json"))
            << R"({"name": "Piece", "children": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})";
    }
    LevelDataRepresentation data;
    for (int i = 0; i < 300; ++i) {
        EnvironmentRepresentation r;
        r.position = {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)};
        r.rotation = {0, static_cast<float>(i * 13 % 360), 0};
        r.prefabName = "Piece" + std::to_string(i % 30);
        data.environmentsInformation.push_back(r);
    }
    std::ofstream(root / "LevelsDataJSON/Level5Data.json") << data.ToJson().dump();
    std::ofstream(root / "Scenes/Level5.json") << R"({"name": "Level5", "objects": []})";
    return root;
}

void BM_BuildLevelOf300Records(benchmark::State& state) {
    const fs::path root = MakeLevelAssets();
    vm::EngineOptions options;
    options.assetRoots = {root, vm::DefaultAssetRoot()};
    vm::Engine engine(options);
    engine.scenes().LoadSceneNow("Level5");
    for (auto _ : state) {
        LoadSceneManager::BuildLevel("Level5");
        state.PauseTiming();
        engine.scenes().LoadSceneNow("Level5");  // clears the copies
        state.ResumeTiming();
    }
    state.counters["records"] = 300;
    // Time per record, shown with its unit (for example "38us").
    state.counters["per_record"] =
        benchmark::Counter(300.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fs::remove_all(root);
}
BENCHMARK(BM_BuildLevelOf300Records)->Unit(benchmark::kMillisecond);

}  // namespace
