// Sixty enemy missiles in flight and twenty traps cycling (turrets, flame jets,
// ice spikes and rising spears) on an open level: the cost of one physics step,
// as a share of the 20 ms step. The same level without them runs beside it in
// the same process, and the difference is theirs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/level_data.h"
#include "enemies/projectiles/straight_projectile.h"
#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Finds what missiles and traps add to a physics step by timing two levels built from the same
// data, one left empty and one filled with hazards. MakeAssets writes the scenes and level data to
// a temporary folder, and each RunningLevel loads one of them into its own engine. The benchmark
// warms both up, then runs them in alternating slices, collecting seconds and physics steps
// separately. Lookups and spawns act on the current engine, so a level has to be made current
// before it is used.
constexpr double kStepSeconds = 0.02;
constexpr int kMissiles = 60;
constexpr int kTraps = 20;
constexpr float kHalfSide = 50;

const char* const kTrapKinds[] = {"Turret", "FlamethrowerWall", "IceSpikes", "RisingSpears"};
const char* const kMissileKinds[] = {"WebProjectile", "SnowDart", "WraithProjectile"};

nlohmann::json Scene(const std::string& name) {
    // The box is 1 high and centred at -0.5, which puts the top of a unit collider at y = 0, just
    // under the heroes' 0.05.
    nlohmann::json floor = {{"name", "Floor"},
                            {"layer", 9},
                            {"position", {{"x", 0}, {"y", -0.5}, {"z", 0}}},
                            {"scale", {{"x", 2 * kHalfSide}, {"y", 1}, {"z", 2 * kHalfSide}}},
                            {"components", {{{"type", "BoxCollider"}}}}};
    return {{"name", name},
            {"include", {"Scenes/LevelCommon", "Scenes/LevelHud"}},
            {"objects", {floor}}};
}

fs::path MakeAssets() {
    const fs::path root = fs::temp_directory_path() / "vassenmoor-hazard-bench";
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "LevelsDataJSON");
    LevelDataRepresentation data;
    for (const char* hero : {"Alienor", "Piere", "Lambert"}) {
        HeroRepresentation r;
        r.prefabName = hero;
        // The list's size before the push serves as the index, giving x = -45, -42 and -39. This
        // corner lies behind the missiles' start at z = -20 and away from the traps.
        r.position = {-45 + 3.0f * static_cast<float>(data.heroesInformation.size()), 0.05f, -45};
        data.heroesInformation.push_back(r);
    }
    for (const char* name : {"Level94", "Level95"}) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // an engine loads it.
        std::ofstream(root / "Scenes" / (std::string(name) + ".json")) << Scene(name).dump();
        std::ofstream(root / "LevelsDataJSON" / (std::string(name) + "Data.json"))
            << data.ToJson().dump();
    }
    return root;
}

/// One level running; with hazards, its traps cycle and its missiles are kept
/// at sixty, each new one fired across the level along a lane of its own.
struct RunningLevel {
    RunningLevel(const fs::path& root, const std::string& scene, bool hazards) : hazards(hazards) {
        vm::EngineOptions options;
        // The temporary root holds just the generated scenes and level data; the included scenes
        // and the prefabs come from the default root.
        options.assetRoots = {root, vm::DefaultAssetRoot()};
        engine = std::make_unique<vm::Engine>(options);
        engine->scenes().LoadSceneNow(scene);
        engine->Step();
        heroes = vm::FindObjectsOfType<Hero>();
        if (!hazards) return;
        for (int i = 0; i < kTraps; ++i) {
            // Two rows of ten, 8 units apart from x = -36 to 36. Trap 13 stands at x = -12, z = 38
            // and is a FlamethrowerWall; the kinds rotate, so there are five of each.
            const float x = -36 + 8.0f * static_cast<float>(i % 10);
            const float z = i < 10 ? 30 : 38;
            vm::Instantiate(std::string("Prefabs/Traps/") + kTrapKinds[i % 4], vm::Vec3{x, 0, z},
                            vm::EulerToQuat({0, 180, 0}));
        }
    }
    void Refill() {
        std::vector<StraightProjectile*> flying = vm::FindObjectsOfType<StraightProjectile>();
        // Only the shortfall is fired. `fired` never resets, so lanes and kinds carry on across
        // calls: with 57 in flight and `fired` at 60, three shots go out on lanes -30, -29 and
        // -28. As 60 is a multiple of 3, a lane gets the same kind every round.
        for (int i = static_cast<int>(flying.size()); i < kMissiles; ++i, ++fired) {
            const float lane = -30 + static_cast<float>(fired % 60);
            vm::GameObject* shot =
                vm::Instantiate(std::string("Prefabs/Projectiles/") + kMissileKinds[fired % 3],
                                vm::Vec3{lane, 1, -20}, vm::Quat{1, 0, 0, 0});
            if (auto* flight = shot ? shot->GetComponent<StraightProjectile>() : nullptr)
                flight->SetDirection({0, 0, 1});
        }
    }
    long Run(int frames) {
        // Two engines live side by side, and Refill's lookups and spawns name none of them, so
        // this level's engine must be current first.
        engine->MakeCurrent();
        const double start = engine->time().time;
        for (int f = 0; f < frames; ++f) {
            for (Hero* hero : heroes) hero->health = 1e9f;  // a bench of hazards, not of deaths
            if (hazards) Refill();
            engine->Step();
        }
        // Steps are derived from engine time, not frames: an advance of 0.5 s gives 25. Rounding
        // absorbs floating-point error that truncation would turn into a lost step.
        return std::lround((engine->time().time - start) / kStepSeconds);
    }
    std::unique_ptr<vm::Engine> engine;
    // Plain pointers to objects that belong to `engine`; they are usable only while it lives and
    // the scene stays loaded.
    std::vector<Hero*> heroes;
    bool hazards = false;
    long fired = 0;
};

double SecondsOf(RunningLevel& level, int frames, long& steps) {
    const auto t0 = Clock::now();
    // Adds to the caller's total instead of replacing it. The timed span covers all of Run, so
    // firing replacement missiles counts towards the hazards' cost.
    steps += level.Run(frames);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_SixtyMissilesAndTwentyTraps(benchmark::State& state) {
    const fs::path root = MakeAssets();
    RunningLevel empty(root, "Level94", false);
    RunningLevel full(root, "Level95", true);
    // Untimed frames let the traps begin cycling and the missiles spread out before measuring.
    empty.Run(60);
    full.Run(60);
    double emptySeconds = 0, fullSeconds = 0;
    long emptySteps = 0, fullSteps = 0;
    for (auto _ : state) {
        // Short alternating slices expose both levels to the same drift in machine speed, which
        // would otherwise show up as a difference between them.
        emptySeconds += SecondsOf(empty, 30, emptySteps);
        fullSeconds += SecondsOf(full, 30, fullSteps);
    }
    const double perEmptyStep = emptySeconds / std::max(emptySteps, 1L);
    const double perFullStep = fullSeconds / std::max(fullSteps, 1L);
    // Noise could make the full level look cheaper, so the cost stops at zero. At 0.4 ms and 1.0
    // ms per step, the cost is 0.6 ms, the budget share 0.03 and the ratio 2.5.
    const double hazardCost = std::max(0.0, perFullStep - perEmptyStep);
    full.engine->MakeCurrent();
    // Counted after the last step, so missiles that ended during it are not yet replaced and the
    // figure can fall below sixty.
    state.counters["missiles"] =
        static_cast<double>(vm::FindObjectsOfType<StraightProjectile>().size());
    state.counters["hazard_ms_per_step"] = hazardCost * 1e3;
    state.counters["step_budget_share"] = hazardCost / kStepSeconds;
    state.counters["with_over_without"] = perEmptyStep > 0 ? perFullStep / perEmptyStep : 0;
    fs::remove_all(root);
}
BENCHMARK(BM_SixtyMissilesAndTwentyTraps)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
