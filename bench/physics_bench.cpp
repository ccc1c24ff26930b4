// Physics costs in a level-sized world: 3 walking heroes, 40 enemies driven by
// navigation agents on kinematic bodies, 200 static boxes and 60 triggers. Each
// figure is printed as a share of the 20 ms fixed-step budget, measured in the
// same run as the step it is compared with.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace vm::bench {
namespace {

constexpr double kStepBudgetSeconds = 0.02;
constexpr int kGroundLayer = 9;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The raw pointers lead to components of objects the engine created, so use them only while engine
// lives. Returning a Level by value moves the unique_ptr, not the Engine, so the pointers stay
// good.
struct Level {
    std::unique_ptr<Engine> engine;
    std::vector<Rigidbody*> heroes;
    std::vector<NavMeshAgent*> enemies;
};

// Adds no Rigidbody, which is what keeps these boxes static. The same helper makes solid boxes and
// triggers, told apart by the flag.
GameObject* StaticBox(Engine& e, Vec3 at, Vec3 size, int layer, bool trigger) {
    GameObject* o = e.CreateGameObject("Box");
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

Level BuildLevel() {
    Level level;
    EngineOptions options;
    options.language = "en";
    level.engine = std::make_unique<Engine>(options);
    Engine& e = *level.engine;
    // A centre at y = -0.5 and a height of 1 put the top of the ground at y = 0, where the boxes
    // below and the enemies stand.
    StaticBox(e, {0, -0.5f, 0}, {100, 1, 120}, kGroundLayer, false);
    // A grid of 20 columns and 10 rows: i % 20 picks the column and the integer division i / 20
    // the row, so box 0 is at (-45, -50) and box 199 at (40.5, 40) in x and z.
    for (int i = 0; i < 200; ++i) {
        StaticBox(e, {-45.0f + (i % 20) * 4.5f, 0.5f, -50.0f + (i / 20) * 10.0f}, {1, 1, 1}, 0,
                  false);
    }
    for (int i = 0; i < 60; ++i) {
        StaticBox(e, {-44.0f + (i % 15) * 6.0f, 1, -47.0f + (i / 15) * 25.0f}, {2, 2, 2}, 2, true);
    }
    NavBakeSettings nav;
    nav.walkableLayers = LayerMask::Only(kGroundLayer);
    // Baked once the ground exists and before the agents are added, so a mesh is there when they
    // are given a destination.
    e.GetSystem<NavSystem>()->Bake(nav);
    for (int i = 0; i < 3; ++i) {
        GameObject* hero = e.CreateGameObject("Hero");
        hero->transform().SetPosition({-2.0f + i * 2, 1, -5});
        hero->AddComponent<CapsuleCollider>()->radius = 0.4f;
        auto* rb = hero->AddComponent<Rigidbody>();
        rb->mass = 60;
        // Stops contacts from tipping the capsules over while they are walked along.
        rb->constraints.bits = kFreezeRotation;
        level.heroes.push_back(rb);
    }
    // Ten columns and four rows, z from 20 to 38. All 40 agents head for the spot where the middle
    // hero starts, so they crowd together there.
    for (int i = 0; i < 40; ++i) {
        GameObject* enemy = e.CreateGameObject("Enemy");
        enemy->transform().SetPosition({-40.0f + (i % 10) * 8, 0, 20.0f + (i / 10) * 6});
        enemy->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
        enemy->AddComponent<Rigidbody>()->isKinematic = true;
        auto* agent = enemy->AddComponent<NavMeshAgent>();
        agent->SetDestination({0, 0, -5});
        level.enemies.push_back(agent);
    }
    // Lets the work of the first frames happen before a caller starts timing.
    e.StepFrames(10);
    return level;
}

/// One fixed step of the physics world, against the step budget.
void BM_PhysicsStep(benchmark::State& state) {
    Level level = BuildLevel();
    PhysicsSystem& physics = *level.engine->GetSystem<PhysicsSystem>();
    double stepSeconds = 0, frameSeconds = 0;
    long steps = 0;
    for (auto _ : state) {
        // About 0.036 m per 0.02 s step, a walk of 1.8 m/s. It comes before t0, so it is in the
        // benchmark's own time but in neither counter.
        for (Rigidbody* hero : level.heroes)
            hero->MovePosition(hero->position() + Vec3(0.03f, 0, 0.02f));
        auto t0 = Clock::now();
        level.engine->RunFrame(0.02f);  // agents move, then one fixed step
        frameSeconds += Seconds(t0);
        // The frame above already held a fixed step. This second one is timed alone, so each
        // iteration advances the physics world twice and step_us excludes the agents and the rest
        // of the frame.
        t0 = Clock::now();
        physics.OnFixedSimulation(0.02f);
        stepSeconds += Seconds(t0);
        ++steps;
    }
    // Averages over the iterations: 0.05 s in 100 steps is 0.0005 s, shown as 500 us and a budget
    // share of 0.025.
    state.counters["step_us"] = stepSeconds / steps * 1e6;
    state.counters["step_budget_share"] = stepSeconds / steps / kStepBudgetSeconds;
    state.counters["frame_budget_share"] = frameSeconds / steps / kStepBudgetSeconds;
    // Read once after the loop, so it describes the last step and is not an average.
    state.counters["pairs"] = static_cast<double>(physics.touchingPairCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

/// 10,000 ray casts through the same world, against the step budget and the step itself.
void BM_TenThousandRays(benchmark::State& state) {
    Level level = BuildLevel();
    PhysicsSystem& physics = *level.engine->GetSystem<PhysicsSystem>();
    // A fixed seed, so runs can be compared on the same sequence of random numbers.
    RandomSource random(7);
    double raySeconds = 0, stepSeconds = 0;
    long rounds = 0, hits = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        physics.OnFixedSimulation(0.02f);
        stepSeconds += Seconds(t0);
        t0 = Clock::now();
        for (int i = 0; i < 10000; ++i) {
            // Origins stay over the 100 by 120 ground, and directions are level or slope down.
            // Drawing the random numbers is part of the measured ray time.
            const Vec3 from(random.Range(-45.0f, 45.0f), 1.5f, random.Range(-55.0f, 55.0f));
            const Vec3 dir(random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.0f),
                           random.Range(-1.0f, 1.0f));
            hits += Physics::Raycast(from, dir, 30, LayerMask::Everything(), QueryTriggers::Ignore)
                        ? 1
                        : 0;
        }
        raySeconds += Seconds(t0);
        ++rounds;
    }
    // Keeps the hit count in use, so the compiler cannot drop the ray loop as dead code.
    benchmark::DoNotOptimize(hits);
    state.counters["rays_budget_share"] = raySeconds / rounds / kStepBudgetSeconds;
    // Both totals cover the same rounds, so their ratio is also the ratio of the averages.
    state.counters["rays_over_step"] = stepSeconds > 0 ? raySeconds / stepSeconds : 0;
    state.counters["per_ray_ns"] = raySeconds / (rounds * 10000.0) * 1e9;
}
BENCHMARK(BM_TenThousandRays)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm::bench
