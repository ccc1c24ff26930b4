// Forty enemies with navigation agents chasing the three heroes over a 120 × 120 m
// level with scattered walls, and a wave of thirty creatures summoned from six
// portals: the cost of one physics step of their senses, conduct and paths, as a
// share of the 20 ms step. The same level without the enemies runs beside it in
// the same process, and the difference is theirs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/level_data.h"
#include "enemies/enemy.h"
#include "enemies/summoning/summon_trigger.h"
#include "enemies/summoning/summoning_controller.h"
#include "enemies/summoning_bear.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kStepSeconds = 0.02;
constexpr int kEnemies = 40;
constexpr int kSummoned = 30;
constexpr int kPortals = 6;
constexpr float kHalfSide = 60;

const char* const kKinds[] = {"GreenOrc",     "SimpleStump", "GreenWolf",      "SnowBear",
                              "AcidSnake",    "StoneGolem",  "CastelGuardian", "LanceRat",
                              "SimpleSpider", "WraithSword"};

nlohmann::json Block(const std::string& name, float x, float z, float sx, float sz) {
    return {{"name", name},
            {"position", {{"x", x}, {"y", 1.5}, {"z", z}}},
            {"scale", {{"x", sx}, {"y", 3}, {"z", sz}}},
            {"components", {{{"type", "BoxCollider"}}}}};
}

/// The level's scene: the floor, walls in a loose grid the chases must go round.
nlohmann::json Scene(const std::string& name) {
    nlohmann::json terrain = nlohmann::json::array();
    terrain.push_back({{"name", "Floor"},
                       {"layer", 9},
                       {"position", {{"x", 0}, {"y", -0.5}, {"z", 0}}},
                       {"scale", {{"x", 2 * kHalfSide}, {"y", 1}, {"z", 2 * kHalfSide}}},
                       {"components", {{{"type", "BoxCollider"}}}}});
    int n = 0;
    for (float x = -48; x <= 48; x += 16) {
        for (float z = -48; z <= 48; z += 16) {
            const bool alongX = (n % 2) == 0;
            terrain.push_back(Block("Wall" + std::to_string(n++), x + 6, z + 6, alongX ? 7 : 0.6f,
                                    alongX ? 0.6f : 7));
        }
    }
    return {{"name", name},
            {"include", {"Scenes/LevelCommon", "Scenes/LevelHud"}},
            {"settings",
             {{"navigation", {{"cellSize", 0.5}, {"agentRadius", 0.4}, {"walkableLayers", {9}}}}}},
            {"objects", {{{"name", "Terrain"}, {"children", terrain}}}}};
}

/// Where hero `h` walks at time `t`: three loops round the level's middle, at 1.5 m/s,
/// slower than any chaser runs, so the chasers catch up, strike and chase again.
vm::Vec3 HeroPath(int h, double t) {
    const double radius = 20 + 8 * h;
    const double angle = h * 2.1 + t * 1.5 / radius;
    return {static_cast<float>(radius * std::cos(angle)), 0.05f,
            static_cast<float>(radius * std::sin(angle))};
}

LevelDataRepresentation LevelData(int enemies) {
    LevelDataRepresentation data;
    for (const char* hero : {"Alienor", "Piere", "Lambert"}) {
        HeroRepresentation r;
        r.prefabName = hero;
        r.position = HeroPath(static_cast<int>(data.heroesInformation.size()), 0);
        data.heroesInformation.push_back(r);
    }
    // Each enemy starts 5 to 10 m from a hero, within sight of it.
    for (int i = 0; i < enemies; ++i) {
        EnemyRepresentation r;
        r.prefabName = kKinds[i % std::size(kKinds)];
        const float angle = static_cast<float>(i) * 0.7f;
        const float distance = 5.0f + static_cast<float>(i % 6);
        r.position = HeroPath(i % 3, 0) + distance * vm::Vec3{std::cos(angle), 0, std::sin(angle)};
        data.enemiesInformation.push_back(r);
    }
    return data;
}

/// The level with six portals round the first hero's start and a wave of thirty
/// bears, one every 0.05 s, to be set off by the bench.
nlohmann::json WaveScene(const std::string& name) {
    nlohmann::json scene = Scene(name);
    const vm::Vec3 centre = HeroPath(0, 0);
    for (int i = 0; i < kPortals; ++i) {
        const float angle = static_cast<float>(i) * 6.2832f / kPortals;
        scene["objects"].push_back(
            {{"template", "Prefabs/Enemies/Summoning/SummoningStone"},
             {"position",
              {{"x", centre.x + 8 * std::cos(angle)},
               {"y", 0},
               {"z", centre.z + 8 * std::sin(angle)}}},
             {"components",
              {{{"type", "SummoningStone"},
                {"creaturePrefab", {{"template", "Prefabs/Enemies/SummoningBear"}}}}}}});
    }
    scene["objects"].push_back({{"template", "Prefabs/Enemies/Summoning/SummoningWave"},
                                {"name", "Wave"},
                                {"position", {{"x", 50}, {"y", 0}, {"z", 50}}},
                                {"components",
                                 {{{"type", "SummoningController"},
                                   {"spawnQuantity", kSummoned},
                                   {"spawnDeltaTime", 0.05}}}}});
    return scene;
}

fs::path MakeAssets() {
    const fs::path root = fs::temp_directory_path() / "vassenmoor-enemy-bench";
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "LevelsDataJSON");
    for (const auto& [name, enemies] : {std::pair{"Level96", 0}, std::pair{"Level97", kEnemies}}) {
        std::ofstream(root / "Scenes" / (std::string(name) + ".json")) << Scene(name).dump();
        std::ofstream(root / "LevelsDataJSON" / (std::string(name) + "Data.json"))
            << LevelData(enemies).ToJson().dump();
    }
    std::ofstream(root / "Scenes" / "Level98.json") << WaveScene("Level98").dump();
    std::ofstream(root / "LevelsDataJSON" / "Level98Data.json") << LevelData(0).ToJson().dump();
    return root;
}

/// One level running: the heroes are led round their loops and never fall.
struct RunningLevel {
    explicit RunningLevel(const fs::path& root, const std::string& scene) {
        vm::EngineOptions options;
        options.assetRoots = {root, vm::DefaultAssetRoot()};
        engine = std::make_unique<vm::Engine>(options);
        engine->scenes().LoadSceneNow(scene);
        engine->Step();
        heroes = vm::FindObjectsOfType<Hero>();
    }
    /// Runs `frames` frames; the physics steps they held.
    long Run(int frames) {
        const double start = engine->time().time;
        for (int f = 0; f < frames; ++f) {
            clock += 1.0 / 60;
            for (size_t h = 0; h < heroes.size(); ++h) {
                heroes[h]->health = 1e9f;  // a bench of chases, not of deaths
                heroes[h]->transform().SetPosition(HeroPath(static_cast<int>(h), clock));
                if (auto* body = heroes[h]->GetComponent<vm::Rigidbody>())
                    body->SetVelocity(vm::Vec3{0});
            }
            engine->Step();
        }
        return std::lround((engine->time().time - start) / kStepSeconds);
    }
    /// Enemies in one of these states of their conduct.
    static int In(std::initializer_list<std::string_view> states) {
        int n = 0;
        for (const Enemy* e : vm::FindObjectsOfType<Enemy>()) {
            const auto* a = e->GetComponent<vm::Animator>();
            const std::string_view state = a ? a->currentStateName() : "";
            n += std::find(states.begin(), states.end(), state) != states.end();
        }
        return n;
    }
    std::unique_ptr<vm::Engine> engine;
    std::vector<Hero*> heroes;
    double clock = 0;
};

double SecondsOf(RunningLevel& level, int frames, long& steps) {
    const auto t0 = Clock::now();
    steps += level.Run(frames);
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

/// The two levels run in turns while the bench lasts: each one's seconds per step,
/// and how many of the full level's enemies were fighting or walking.
struct Comparison {
    double perEmptyStep = 0, perFullStep = 0;
    double engaged = 0, walking = 0;
    double Cost() const { return std::max(0.0, perFullStep - perEmptyStep); }
    void Report(benchmark::State& state, const char* costName) const {
        state.counters["engaged"] = engaged;
        state.counters["walking"] = walking;
        state.counters[costName] = Cost() * 1e3;
        state.counters["step_budget_share"] = Cost() / kStepSeconds;
        state.counters["with_over_without"] = perEmptyStep > 0 ? perFullStep / perEmptyStep : 0;
    }
};

Comparison Compare(benchmark::State& state, RunningLevel& empty, RunningLevel& full) {
    double emptySeconds = 0, fullSeconds = 0;
    long emptySteps = 0, fullSteps = 0, engaged = 0, moving = 0, samples = 0;
    for (auto _ : state) {
        emptySeconds += SecondsOf(empty, 30, emptySteps);
        fullSeconds += SecondsOf(full, 30, fullSteps);
        // In a crowd the ones behind lose sight of the hero and walk back to
        // their posts until they see it again: every one of those walks too.
        engaged += RunningLevel::In({"Chase", "Attack", "AttackReload"});
        moving += RunningLevel::In({"Chase", "ChaseWizard", "ReturnBack", "Patrol"});
        ++samples;
    }
    Comparison c;
    c.perEmptyStep = emptySeconds / std::max(emptySteps, 1L);
    c.perFullStep = fullSeconds / std::max(fullSteps, 1L);
    c.engaged = static_cast<double>(engaged) / std::max(samples, 1L);
    c.walking = static_cast<double>(moving) / std::max(samples, 1L);
    return c;
}

void BM_FortyEnemiesChaseThreeHeroes(benchmark::State& state) {
    const fs::path root = MakeAssets();
    RunningLevel empty(root, "Level96");
    RunningLevel full(root, "Level97");
    empty.Run(120);
    full.Run(120);  // the chases are under way
    const int enemies = static_cast<int>(vm::FindObjectsOfType<Enemy>().size());
    Compare(state, empty, full).Report(state, "enemy_ms_per_step");
    state.counters["enemies"] = enemies;
    fs::remove_all(root);
}
BENCHMARK(BM_FortyEnemiesChaseThreeHeroes)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_AWaveOfThirtySummonedCreatures(benchmark::State& state) {
    const fs::path root = MakeAssets();
    RunningLevel empty(root, "Level96");
    RunningLevel wave(root, "Level98");
    // The first hero sets the wave off; the bears come out and chase it.
    auto* trigger = vm::FindObjectOfType<SummonTrigger>();
    if (!trigger || !trigger->controller) {
        state.SkipWithError("the wave's level did not build");
        return;
    }
    trigger->heroInTriggerZone = &wave.heroes.front()->gameObject();
    trigger->controller->StartAttackWave();
    empty.Run(120);
    wave.Run(150);  // all thirty are out and under way
    const int summoned = static_cast<int>(vm::FindObjectsOfType<SummoningBear>().size());
    Compare(state, empty, wave).Report(state, "wave_ms_per_step");
    state.counters["summoned"] = summoned;
    fs::remove_all(root);
}
BENCHMARK(BM_AWaveOfThirtySummonedCreatures)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
