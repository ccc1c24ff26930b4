// Spawning an enemy-sized template: a root with limbs, weapon parts and effect
// anchors, about forty objects and sixty components whose fields cover every
// common kind (numbers, vectors, colours, enums, strings, lists, materials by
// path and inline, references inside the copy). A wave of 200 copies is what a
// busy level spawns over its life; the figure beside it is the same wave made by
// hand, so the ratio says what the template path adds beyond the objects.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/text.h"
#include "platform/render/material.h"
#include "platform/scene/template_library.h"
#include "spawn_race.h"

namespace vm::bench {
namespace {

enum class BenchMood { Calm, Alert, Angry };

}  // namespace
}  // namespace vm::bench

// Invoked at global scope, hence the namespaces closed above and reopened below. The names stand
// in the order of the enumerators; the template gives a mood by name, while the hand-built copy
// assigns the enumerator.
VM_ENUM_NAMES(vm::bench::BenchMood, "Calm", "Alert", "Angry")

namespace vm::bench {
namespace {

// Stands in for the enemy's own scripts: the field kinds they configure, no
// side effects that would hide the cost of configuring them.
class BenchEnemyPart : public Component {
  public:
    float health = 10;
    float speed = 1;
    int damage = 1;
    bool armoured = false;
    std::string label;
    BenchMood mood = BenchMood::Calm;
    Vec3 offset{0};
    Quat turn{1, 0, 0, 0};
    Color tint{1, 1, 1, 1};
    std::vector<float> waypoints;
    Material material;
    Ref<GameObject> target;
    // Ties each template key to its member. The keys must match those Part writes, and a field
    // added here needs a value in both Part and ConfigurePart, or the two sides of the race no
    // longer do the same work.
    static void Reflect(FieldList<BenchEnemyPart>& f) {
        f.Add("health", &BenchEnemyPart::health)
            .Add("speed", &BenchEnemyPart::speed)
            .Add("damage", &BenchEnemyPart::damage)
            .Add("armoured", &BenchEnemyPart::armoured)
            .Add("label", &BenchEnemyPart::label)
            .Add("mood", &BenchEnemyPart::mood)
            .Add("offset", &BenchEnemyPart::offset)
            .Add("turn", &BenchEnemyPart::turn)
            .Add("tint", &BenchEnemyPart::tint)
            .Add("waypoints", &BenchEnemyPart::waypoints)
            .Add("material", &BenchEnemyPart::material)
            .Add("target", &BenchEnemyPart::target);
    }
};
// Makes the type known to the component registry, since the template names it only by the string
// in its "type" key.
VM_REGISTER_COMPONENT(BenchEnemyPart, Component)

constexpr int kLimbs = 6;
constexpr int kPartsPerLimb = 6;
// RaceSpawns checks this against the engine's object count after each template wave: 200 copies
// must give 8600 objects. Change the hierarchy in EnemyTemplate and BuildEnemyByHand together with
// these constants.
constexpr int kObjectsPerCopy = 1 + kLimbs * (1 + kPartsPerLimb);  // 43
constexpr int kCopies = 200;

// Every value but the target follows from i, so ConfigurePart can repeat it by hand. For i = 3:
// health 13, speed 1.5, damage 3, not armoured, "Angry", turned 45 degrees about y, and the inline
// gold material because i is odd.
nlohmann::json Part(int i, const std::string& targetPath) {
    return {
        {"type", "BenchEnemyPart"},
        {"health", 10 + i},
        {"speed", 0.5 * i},
        {"damage", i % 4},
        {"armoured", i % 2 == 0},
        {"label", Concat("part", i)},
        {"mood", i % 3 == 0 ? "Angry" : "Alert"},
        {"offset", {{"x", i}, {"y", 0.5}, {"z", -i}}},
        {"turn", {{"x", 0}, {"y", i * 15}, {"z", 0}}},
        {"tint", {0.9, 0.4, 0.2, 1}},
        {"waypoints", {0, 1.5, 3, 4.5}},
        {"material", i % 2 == 0 ? nlohmann::json("Materials/Bark")
                                : nlohmann::json{{"base", "Materials/Gold"}, {"smoothness", 0.6}}},
        {"target", {{"ref", targetPath}}}};
}

nlohmann::json EnemyTemplate() {
    nlohmann::json root = {{"name", "BenchEnemy"},
                           {"components", {Part(0, "."), Part(1, "Limb0")}}};
    // The root's two components took 0 and 1. Each limb then uses ten numbers: two for itself, six
    // for its parts and two for the second components of P0 and P3. A copy thus has 2 + 6 * 10 =
    // 62 components, numbered 0 to 61.
    int n = 2;
    for (int l = 0; l < kLimbs; ++l) {
        const std::string limb = Concat("Limb", l);
        // A braced list is evaluated left to right, so the two n++ number the limb's components in
        // the order they are listed: 2 and 3 for Limb0, 12 and 13 for Limb1.
        nlohmann::json limbEntry = {{"name", limb},
                                    {"position", {{"x", l}, {"y", 1}, {"z", 0}}},
                                    {"components", {Part(n++, "."), Part(n++, limb + "/P0")}}};
        for (int p = 0; p < kPartsPerLimb; ++p) {
            nlohmann::json part = {{"name", Concat("P", p)},
                                   {"rotation", {{"x", 0}, {"y", p * 10}, {"z", 0}}},
                                   {"scale", {{"x", 1}, {"y", 1.2}, {"z", 1}}},
                                   {"components", {Part(n++, limb)}}};
            if (p % 3 == 0) part["components"].push_back(Part(n++, "."));
            // The first push_back creates the "children" array: operator[] adds a null for the
            // missing key, and push_back turns a null into an array.
            limbEntry["children"].push_back(part);
        }
        root["children"].push_back(limbEntry);
    }
    return root;
}

// The hand-written twin of Part, with the target passed as a pointer instead of a path. Keep the
// formulas of the two in step, since the ratio is only fair while both sides set equal fields.
void ConfigurePart(BenchEnemyPart& part, int i, GameObject* target, const Material& bark,
                   const Material& gold) {
    part.health = float(10 + i);
    part.speed = 0.5f * float(i);
    part.damage = i % 4;
    part.armoured = i % 2 == 0;
    part.label = Concat("part", i);
    part.mood = i % 3 == 0 ? BenchMood::Angry : BenchMood::Alert;
    part.offset = {float(i), 0.5f, float(-i)};
    part.turn = EulerToQuat({0, float(i) * 15, 0});
    part.tint = {0.9f, 0.4f, 0.2f, 1};
    part.waypoints = {0, 1.5f, 3, 4.5f};
    // The member is a Material by value, so every part pays for a copy of it here.
    part.material = i % 2 == 0 ? bark : gold;
    part.target = target;
}

// The same copy made by hand: the objects and fields without any template work.
GameObject* BuildEnemyByHand(Engine& engine, Vec3 at, const Material& bark, const Material& gold) {
    GameObject* root = engine.CreateGameObject("BenchEnemy");
    root->transform().SetPosition(at);
    int n = 0;
    std::vector<GameObject*> limbs;
    // Added now but configured last, because the second one points at the first limb, which does
    // not exist yet.
    auto* first = root->AddComponent<BenchEnemyPart>();
    auto* second = root->AddComponent<BenchEnemyPart>();
    n += 2;
    for (int l = 0; l < kLimbs; ++l) {
        GameObject* limb = engine.CreateGameObject(Concat("Limb", l), &root->transform());
        limb->transform().SetLocalPosition({float(l), 1, 0});
        auto* a = limb->AddComponent<BenchEnemyPart>();
        auto* b = limb->AddComponent<BenchEnemyPart>();
        // Numbers are set aside before the parts take theirs, to match the template's numbering:
        // Limb0 gets 2 and 3, its parts 4 to 11. The fields wait until after the loop, when p0 is
        // known.
        const int na = n++, nb = n++;
        GameObject* p0 = nullptr;
        for (int p = 0; p < kPartsPerLimb; ++p) {
            GameObject* part = engine.CreateGameObject(Concat("P", p), &limb->transform());
            if (p == 0) p0 = part;
            part->transform().SetLocalRotation(EulerToQuat({0, float(p) * 10, 0}));
            part->transform().SetLocalScale({1, 1.2f, 1});
            ConfigurePart(*part->AddComponent<BenchEnemyPart>(), n++, limb, bark, gold);
            if (p % 3 == 0)
                ConfigurePart(*part->AddComponent<BenchEnemyPart>(), n++, root, bark, gold);
        }
        ConfigurePart(*a, na, limb, bark, gold);
        ConfigurePart(*b, nb, p0, bark, gold);
        limbs.push_back(limb);
    }
    ConfigurePart(*first, 0, root, bark, gold);
    ConfigurePart(*second, 1, limbs.front(), bark, gold);
    return root;
}

void BM_SpawnTwoHundredEnemies(benchmark::State& state) {
    EngineOptions options;
    options.language = "en";
    // No scene is loaded into this engine: RaceSpawns compares the total number of objects with
    // the size of a wave, so anything extra would fail the check.
    Engine engine(options);
    TemplateDef def;
    def.file = "bench/BenchEnemy.json";
    std::string error;
    // Parsed once from JSON in memory, ahead of the race, so this call is in neither timing.
    if (!engine.templates().ParseObject(EnemyTemplate(), def.file, "", def.root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Loaded before the race to keep the loading out of the hand-made waves. These are local
    // copies, so the smoothness set below changes nothing else; it matches the 0.6 in the
    // template's inline material.
    Material bark = *LoadMaterial("Materials/Bark", nullptr);
    Material gold = *LoadMaterial("Materials/Gold", nullptr);
    gold.smoothness = 0.6f;
    // The lambdas capture by reference, which is fine because RaceSpawns finishes with them before
    // it returns.
    const SpawnRace race = RaceSpawns(
        state, engine, kCopies, kObjectsPerCopy,
        [&](Vec3 at) { return engine.templates().Instantiate(def, at); },
        [&](Vec3 at) { return BuildEnemyByHand(engine, at, bark, gold); });
    // One iteration is one wave of each kind. Ten iterations with 0.5 s of template time give 50
    // ms a wave and 250 us a copy.
    const double waves = double(state.iterations());
    state.counters["wave_ms"] = race.templateSeconds / waves * 1e3;
    state.counters["copy_us"] = race.templateSeconds / (waves * kCopies) * 1e6;
    state.counters["hand_wave_ms"] = race.handSeconds / waves * 1e3;
    state.counters["template_over_hand"] = race.TemplateOverHand();
}
BENCHMARK(BM_SpawnTwoHundredEnemies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vm::bench
