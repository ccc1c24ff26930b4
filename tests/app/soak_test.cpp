// Random play of every level that has a walkthrough: keys pressed and let go at
// random, seeded so that a failing run can be repeated. Nothing may crash, no
// position may become undefined, no hero may be alive below the world, and neither
// the live objects nor the resident memory may keep growing once the level has warmed
// up. VASSENMOOR_SOAK_SECONDS sets the game seconds per level (default 40, 10 under the
// sanitizers; `./play soak` runs longer).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "heroes/fall_guard.h"
#include "heroes/hero.h"
#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// A build under the sanitizers (or without optimisation) runs some fifteen times slower:
// it plays a shorter stretch with one seed, so that a suite with every level stays quick.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr double kDefaultSoakSeconds = 10;
constexpr uint32_t kSeeds[] = {1u};
#else
constexpr double kDefaultSoakSeconds = 40;
constexpr uint32_t kSeeds[] = {1u, 2u};
#endif

double SoakSeconds() {
    const char* text = std::getenv("VASSENMOOR_SOAK_SECONDS");
    const double seconds = text ? std::atof(text) : 0;
    return seconds > 0 ? seconds : kDefaultSoakSeconds;
}

std::vector<std::string> WalkthroughScenes() {
    std::vector<std::string> scenes;
    Resources resources({DefaultAssetRoot()});
    for (const std::string& name : resources.List("Walkthroughs")) {
        ContentError fault;
        auto j = ReadJsonFile(resources.Locate(name).file, fault);
        if (j && j->contains("scene") && (*j)["scene"].is_string())
            scenes.push_back((*j)["scene"].get<std::string>());
    }
    return scenes;
}

double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The most of what a run holds in its first and its second half: a leak shows as a
// second half that climbs past the first, where a level that only restarts, fires and
// spawns stays within the peaks it reached while warming up.
struct GrowthWatch {
    size_t objects[2] = {0, 0};
    double mib[2] = {0, 0};
    void Note(int half, size_t liveObjects) {
        objects[half] = std::max(objects[half], liveObjects);
        mib[half] = std::max(mib[half], ResidentMiB());
    }
};

// A player's hands at random: a key goes down or up now and then.
class RandomHands {
  public:
    explicit RandomHands(uint32_t seed) : random_(seed) {}
    void Act(InputState& input) {
        static constexpr KeyCode kKeys[] = {KeyCode::Left,   KeyCode::Right,  KeyCode::Up,
                                            KeyCode::Down,   KeyCode::Space,  KeyCode::J,
                                            KeyCode::K,      KeyCode::Alpha1, KeyCode::Alpha2,
                                            KeyCode::Alpha3, KeyCode::Escape, KeyCode::Return};
        if (std::uniform_int_distribution<int>(0, 5)(random_) != 0) return;
        InputEvent e;
        e.key = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(random_)];
        e.type = std::bernoulli_distribution(0.5)(random_) ? InputEvent::Type::KeyDown
                                                           : InputEvent::Type::KeyUp;
        input.Queue(e);
    }

  private:
    std::mt19937 random_;
};

// One test a level, so that each has the whole time limit of a test to itself under the
// sanitizers.
class Soak : public ::testing::TestWithParam<std::string> {};

TEST(SoakLevels, EveryLevelWithAWalkthroughIsSoaked) {
    EXPECT_FALSE(WalkthroughScenes().empty());
}

TEST_P(Soak, RandomPlayKeepsTheWorldSound) {
    const std::string& scene = GetParam();
    const int frames = static_cast<int>(SoakSeconds() * 60);
    for (uint32_t seed : kSeeds) {
        SCOPED_TRACE(scene + " seed " + std::to_string(seed));
        EngineOptions options = TestOptions();
        options.seed = seed;
        Engine engine(options);
        ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
        engine.Step();
        RandomHands hands(seed);
        std::vector<FallGuard> guards(FindObjectsOfType<Hero>().size());
        GrowthWatch growth;
        for (int frame = 0; frame < frames; ++frame) {
            hands.Act(engine.input());
            engine.Step();
            if (frame % 60 == 0) growth.Note(frame < frames / 2 ? 0 : 1, engine.objects().size());
            const auto heroes = FindObjectsOfType<Hero>();
            for (size_t i = 0; i < heroes.size() && i < guards.size(); ++i) {
                const Vec3 p = heroes[i]->transform().position();
                ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z))
                    << heroes[i]->gameObject().name() << " at frame " << frame;
                // 60 m past the limit: seconds after the fall was noticed.
                if (guards[i].Fell(p + Vec3(0, 60, 0))) {
                    ASSERT_TRUE(heroes[i]->IsDying())
                        << heroes[i]->gameObject().name() << " alive far below the world at frame "
                        << frame;
                }
            }
        }
        EXPECT_LE(growth.objects[1], growth.objects[0] + growth.objects[0] / 4 + 50)
            << "live objects kept growing";
        EXPECT_LE(growth.mib[1], growth.mib[0] + 32) << "resident memory kept growing (MiB)";
    }
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, Soak, ::testing::ValuesIn(WalkthroughScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace vm::test
