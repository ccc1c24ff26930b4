// Engine-core costs: spawning templates and running frames of many scripted
// objects. Each figure is reported beside a ratio measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/scene/template_library.h"
#include "spawn_race.h"

namespace vm::bench {
namespace {

// Measures two engine costs: spawning a fifty-object crowd from a template against building the
// same crowd in code, and stepping a scene of five hundred spinners. Both benchmarks use the
// spinner component as their load and a plain engine from QuietOptions. The JSON builder and the
// hand builder must describe the same tree, since their times are divided by each other. Times
// become per-copy, per-object or per-frame counters only after the measuring loop, when the
// iteration count is final.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Work small enough not to hide the engine's own cost, real enough not to be optimised away.
class BenchSpinner : public Component {
  public:
    float speed = 90;
    float angle = 0;
    int fixedTicks = 0;
    Ref<GameObject> partner;
    void Update() override { angle += speed * Time::deltaTime(); }
    void FixedUpdate() override { ++fixedTicks; }
    static void Reflect(FieldList<BenchSpinner>& f) {
        // fixedTicks is left out because it is a run-time tally, not something template data sets.
        f.Add("speed", &BenchSpinner::speed)
            .Add("angle", &BenchSpinner::angle)
            .Add("partner", &BenchSpinner::partner);
    }
};
VM_REGISTER_COMPONENT(BenchSpinner, Component)

EngineOptions QuietOptions() {
    EngineOptions options;
    options.language = "en";
    return options;
}

// A root with 7 groups of 6 children: 50 objects, each with a spinner that
// references its group, positions and rotations set.
nlohmann::json FiftyObjectTemplate() {
    nlohmann::json root = {{"name", "Crowd"},
                           {"components", {{{"type", "BenchSpinner"}, {"speed", 45}}}}};
    for (int g = 0; g < 7; ++g) {
        const std::string group = Concat("G", g);
        // The "." reference makes the group its own partner, matching `partner = group` in
        // BuildCrowdByHand.
        nlohmann::json groupEntry = {
            {"name", group},
            {"position", {{"x", g}, {"y", 0}, {"z", 0}}},
            {"components", {{{"type", "BenchSpinner"}, {"partner", {{"ref", "."}}}}}}};
        for (int c = 0; c < 6; ++c) {
            // Children refer to their group by name, so group names must stay unique within the
            // crowd. Child c = 5 gets speed 5 and a yaw of 50 degrees.
            groupEntry["children"].push_back(
                {{"name", Concat("C", c)},
                 {"rotation", {{"x", 0}, {"y", c * 10}, {"z", 0}}},
                 {"components",
                  {{{"type", "BenchSpinner"}, {"speed", c}, {"partner", {{"ref", group}}}}}}});
        }
        // push_back copies the entry, so the group's children have to be in place before this
        // line.
        root["children"].push_back(groupEntry);
    }
    return root;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same 50 objects made by hand: what a template copy costs beyond the objects.
GameObject* BuildCrowdByHand(Engine& engine, Vec3 at) {
    GameObject* root = engine.CreateGameObject("Crowd");
    root->transform().SetPosition(at);
    root->AddComponent<BenchSpinner>()->speed = 45;
    for (int g = 0; g < 7; ++g) {
        // The parent is passed at creation, so the local position below is an offset from the
        // root: group 3 stands 3 units along x from it.
        GameObject* group = engine.CreateGameObject(Concat("G", g), &root->transform());
        group->transform().SetLocalPosition({float(g), 0, 0});
        group->AddComponent<BenchSpinner>()->partner = group;
        for (int c = 0; c < 6; ++c) {
            GameObject* child = engine.CreateGameObject(Concat("C", c), &group->transform());
            child->transform().SetLocalRotation(EulerToQuat({0, c * 10.0f, 0}));
            auto* spinner = child->AddComponent<BenchSpinner>();
            spinner->speed = float(c);
            spinner->partner = group;
        }
    }
    return root;
}

void BM_InstantiateFiftyObjectTemplate(benchmark::State& state) {
    Engine engine(QuietOptions());
    TemplateDef def;
    def.file = "bench/Crowd.json";
    std::string error;
    // Parsing happens once, ahead of the race, so its cost stays out of the spawn times.
    if (!engine.templates().ParseObject(FiftyObjectTemplate(), def.file, "", def.root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr int kCopies = 1000;
    // Both lambdas capture by reference, so `engine` and `def` must outlive the race. The 50 has
    // to match the object count of both builders.
    const SpawnRace race = RaceSpawns(
        state, engine, kCopies, 50,
        [&](Vec3 at) { return engine.templates().Instantiate(def, at); },
        [&](Vec3 at) { return BuildCrowdByHand(engine, at); });
    const double templateSeconds = race.templateSeconds;
    const double handSeconds = race.handSeconds;
    const double copiesMade = double(state.iterations()) * kCopies;
    state.SetItemsProcessed(static_cast<int64_t>(copiesMade));
    // Two iterations make 2000 copies; if they took 0.1 s in all, this gives 50 us per copy and
    // the next counter 1 us per object.
    state.counters["instantiate_us"] = templateSeconds / copiesMade * 1e6;
    state.counters["per_object_us"] = templateSeconds / (copiesMade * 50) * 1e6;
    state.counters["hand_built_us"] = handSeconds / copiesMade * 1e6;
    state.counters["template_over_hand"] = handSeconds > 0 ? templateSeconds / handSeconds : 0;
}
BENCHMARK(BM_InstantiateFiftyObjectTemplate)->Unit(benchmark::kMillisecond);

void BM_TenThousandFramesOfFiveHundredObjects(benchmark::State& state) {
    Engine engine(QuietOptions());
    constexpr int kObjects = 500;
    constexpr int kFrames = 10'000;
    for (int i = 0; i < kObjects; ++i) {
        engine.CreateGameObject(Concat("Spinner", i))->AddComponent<BenchSpinner>()->speed =
            float(i);
    }
    // Run before the clock starts, so that one-time start-up work is not charged to the measured
    // frames.
    engine.Step();  // every Start runs
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine.StepFrames(kFrames);
        seconds += SecondsSince(start);
    }
    // Only spinner objects were created in this engine, so the front object is expected to carry
    // the component; the pointer is used unchecked.
    const auto* probe = engine.objects().front()->GetComponent<BenchSpinner>();
    benchmark::DoNotOptimize(probe->angle);
    // Without a fixed step, the figures would leave out the FixedUpdate half of the load, so the
    // result is rejected.
    if (probe->fixedTicks == 0) state.SkipWithError("no fixed step ran");
    const double frames = double(state.iterations()) * kFrames;
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    // With 30,000 frames in 1.5 s, a frame costs 50 us, an object 100 ns, and the budget share is
    // about 0.003.
    state.counters["frame_us"] = seconds / frames * 1e6;
    state.counters["per_object_ns"] = seconds / (frames * kObjects) * 1e9;
    // One frame's cost over the 16.7 ms of a 60 Hz frame: the share of it the core takes.
    state.counters["frame_budget_share"] = seconds / frames / kFrameBudgetSeconds;
}
// An iteration is already 10,000 frames, so a fixed three replaces the library's own search for a
// count.
BENCHMARK(BM_TenThousandFramesOfFiveHundredObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vm::bench
