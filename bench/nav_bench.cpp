// Path queries on a 200 × 240 grid with walls, as a share of the 20 ms step
// budget, beside the cost of one straight-line query measured in the same run;
// then queries whose goals lie in a sealed room.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/core/random.h"
#include "platform/nav/nav_grid.h"

namespace vm::bench {
namespace {

constexpr double kStepBudgetSeconds = 0.02;

using Clock = std::chrono::steady_clock;

/// Flat cells with long walls every 20 rows, each with two gaps.
NavGrid WalledGrid() {
    NavBakeSettings s;
    s.cellSize = 0.5f;
    NavGrid grid;
    grid.Reset(s, Vec3(0), 200, 240);
    for (int z = 20; z < 240; z += 20) {
        for (int x = 0; x < 200; ++x) {
            const bool gap =
                (x >= 30 + z % 40 && x < 34 + z % 40) || (x >= 150 - z % 60 && x < 154 - z % 60);
            if (!gap) grid.mutableCell(x, z).blocked = true;
        }
    }
    grid.Touch();
    return grid;
}

void BM_ThousandPathQueries(benchmark::State& state) {
    const NavGrid grid = WalledGrid();
    RandomSource random(11);
    NavMeshPath path;
    double pathSeconds = 0, straightSeconds = 0;
    long rounds = 0, complete = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            const Vec3 a(random.Range(0.5f, 99.5f), 0, random.Range(0.5f, 119.5f));
            const Vec3 b(random.Range(0.5f, 99.5f), 0, random.Range(0.5f, 119.5f));
            complete += grid.FindPath(a, b, path) == NavMeshPathStatus::PathComplete ? 1 : 0;
        }
        pathSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        t0 = Clock::now();
        grid.FindPath({10, 0, 1}, {12, 0, 1},
                      path);  // a short open stretch: the fixed cost of a query
        straightSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++rounds;
    }
    benchmark::DoNotOptimize(complete);
    state.counters["paths_budget_share"] = pathSeconds / rounds / kStepBudgetSeconds;
    state.counters["per_path_us"] = pathSeconds / (rounds * 1000.0) * 1e6;
    state.counters["path_over_short"] =
        straightSeconds > 0 ? (pathSeconds / 1000) / straightSeconds : 0;
}
BENCHMARK(BM_ThousandPathQueries)->Unit(benchmark::kMillisecond);

/// Goals inside a sealed room: each query ends partial, at the room's wall.
void BM_ThousandOutOfReachQueries(benchmark::State& state) {
    NavGrid grid = WalledGrid();
    for (int z = 100; z <= 140; ++z) {
        for (int x = 80; x <= 120; ++x) {
            const bool wall = x == 80 || x == 120 || z == 100 || z == 140;
            grid.mutableCell(x, z).blocked = wall;
        }
    }
    grid.Touch();
    RandomSource random(13);
    NavMeshPath path;
    double pathSeconds = 0;
    long rounds = 0, partial = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            const Vec3 a(random.Range(0.5f, 39.5f), 0, random.Range(0.5f, 119.5f));
            const Vec3 b(random.Range(41, 59), 0, random.Range(51, 69));
            partial += grid.FindPath(a, b, path) == NavMeshPathStatus::PathPartial ? 1 : 0;
        }
        pathSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        ++rounds;
    }
    benchmark::DoNotOptimize(partial);
    state.counters["paths_budget_share"] = pathSeconds / rounds / kStepBudgetSeconds;
    state.counters["per_path_us"] = pathSeconds / (rounds * 1000.0) * 1e6;
}
BENCHMARK(BM_ThousandOutOfReachQueries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm::bench
