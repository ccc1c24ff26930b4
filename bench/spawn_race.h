#pragma once
// Spawning through a template against building the same objects by hand, in the
// same run: the ratio of the two says what the template path costs beyond the
// objects themselves, whatever the machine.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace vm::bench {

struct SpawnRace {
    double templateSeconds = 0;
    double handSeconds = 0;
    double TemplateOverHand() const { return handSeconds > 0 ? templateSeconds / handSeconds : 0; }
};

/// Each iteration makes `copies` copies with `spawn(at)`, then as many with
/// `byHand(at)`, timing each wave and freeing it after. A wave that is not
/// `objectsPerCopy` objects a copy skips the benchmark.
template <class Spawn, class ByHand>
SpawnRace RaceSpawns(benchmark::State& state, Engine& engine, int copies, size_t objectsPerCopy,
                     Spawn spawn, ByHand byHand) {
    using Clock = std::chrono::steady_clock;
    auto secondsSince = [](Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    auto destroyAll = [&engine](std::vector<GameObject*>& roots) {
        for (GameObject* root : roots) engine.DestroyImmediate(root);
        roots.clear();
        engine.Step();  // frees what was destroyed
    };
    SpawnRace race;
    std::vector<GameObject*> made;
    made.reserve(static_cast<size_t>(copies));
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < copies; ++i) made.push_back(spawn(Vec3(float(i), 0, 0)));
        race.templateSeconds += secondsSince(start);
        state.PauseTiming();
        if (engine.objects().size() != static_cast<size_t>(copies) * objectsPerCopy) {
            state.SkipWithError("a copy is not the whole template");
            break;
        }
        destroyAll(made);
        const Clock::time_point handStart = Clock::now();
        for (int i = 0; i < copies; ++i) made.push_back(byHand(Vec3(float(i), 0, 0)));
        race.handSeconds += secondsSince(handStart);
        destroyAll(made);
        state.ResumeTiming();
    }
    return race;
}

}  // namespace vm::bench
