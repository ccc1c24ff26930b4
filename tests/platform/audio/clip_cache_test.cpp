/*
 * Exercises the cache of rendered sounds on three levels: the cache class alone on a temporary
 * folder, whole engines that render a recipe and later find it on disk, and the mixer playing
 * clips whose samples are still missing. The damage tests first store or render a good file, then
 * spoil it and expect it to be refused and replaced. Engines in the recipe tests share nothing but
 * the data folder, so a second engine can get the first one's work only from disk. Folders from
 * TestFolder are cleared before use as well as after, because an aborted run leaves its files
 * behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_cache.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// A folder of this test's own: ctest runs the cases side by side, and two builds'
// test runs may meet on one machine.
fs::path TestFolder() {
    // The info is null when no test is running, so this may be called from a test body or from
    // SetUp, but not from a static initialiser.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("vassenmoor-") + info->test_suite_name() + "-" + info->name() +
                       "-" + std::to_string(getpid());
    for (char& c : name) {
        // Parameterised tests have slashes in both names, as in Files/ClipCacheDamageTest, and
        // each slash would turn the one folder into nested ones.
        if (c == '/') c = '-';
    }
    return fs::temp_directory_path() / name;
}

// ------------------------------------------------------------------ the cache file

struct Damage {
    const char* label;
    std::function<void(const fs::path&)> spoil;
};

// Overwrites one byte in place. The caller has to pick a value that differs from the byte already
// there, or nothing is spoilt.
void Spoil(const fs::path& file, long long at, char byte) {
    // Opening for reading as well as writing keeps the contents; with out alone the file would be
    // cut to nothing first.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f.put(byte);
}

class ClipCacheDamageTest : public ::testing::TestWithParam<Damage> {};

// Runs once for each kind of damage in the table below. The load before the damage proves that the
// file was good, so the later refusal can only come from what spoil did.
TEST_P(ClipCacheDamageTest, IsIgnoredAndTheNextStoreMendsIt) {
    const fs::path folder = TestFolder();
    fs::remove_all(folder);
    const ClipCache cache(folder);
    const std::vector<int16_t> pcm = {0, 1000, -1000, 32767, -32767, 5};
    const uint64_t key = ClipCache::Key("{\"length\": 1}", 44100);
    ASSERT_TRUE(cache.Store("tone", key, pcm));
    ASSERT_EQ(cache.Load("tone", key, 6), pcm);

    GetParam().spoil(cache.FileOf("tone"));
    EXPECT_FALSE(cache.Load("tone", key, 6));
    EXPECT_FALSE(cache.Check("tone", key, 6));

    // The store has to succeed over whatever the damage left: a wrong file, an empty one or none
    // at all.
    ASSERT_TRUE(cache.Store("tone", key, pcm));
    EXPECT_EQ(cache.Load("tone", key, 6), pcm);
    fs::remove_all(folder);
}

// The samples follow the header at two bytes each, so kHeaderBytes + 3 falls in the second one,
// 1000, neither of whose bytes (0x03 and 0xE8) equals 'x'. Truncated cuts the last sample in half.
// The labels become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ClipCacheDamageTest,
    ::testing::Values(
        Damage{"FlippedSample",
               [](const fs::path& f) { Spoil(f, ClipCache::kHeaderBytes + 3, 'x'); }},
        Damage{"OtherMagic", [](const fs::path& f) { Spoil(f, 0, 'Q'); }},
        Damage{"Truncated", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
        Damage{"Longer", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "tail"; }},
        Damage{"Empty", [](const fs::path& f) { std::ofstream(f, std::ios::trunc); }},
        Damage{"Gone", [](const fs::path& f) { fs::remove(f); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClipCacheLongFile, IsCheckedWholeThoughReadInParts) {
    const fs::path folder = TestFolder();
    fs::remove_all(folder);
    const ClipCache cache(folder);
    // A few hundred kilobytes: a track's length in parts, with an odd sample count.
    std::vector<int16_t> pcm(150001);
    // The values run through the whole 16-bit range and wrap to negative above 32767: at i = 5 the
    // product 39595 becomes -25941.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<int16_t>(i * 7919 % 65536);
    const uint64_t key = ClipCache::Key("{\"length\": 4}", 44100);
    const long long frames = static_cast<long long>(pcm.size());
    ASSERT_TRUE(cache.Store("track", key, pcm));
    // A good file is answered with the offset at which its samples begin.
    EXPECT_EQ(cache.Check("track", key, frames), ClipCache::kHeaderBytes);
    EXPECT_FALSE(cache.Check("track", key, frames - 1)) << "another length";
    const long long bytes = ClipCache::kHeaderBytes + frames * 2;
    // The last byte, the middle and a place 70000 bytes into the samples: a check that stopped
    // after its first part would miss some of these.
    for (const long long at : {bytes - 1, bytes / 2, ClipCache::kHeaderBytes + 70000}) {
        // Stored afresh each round, otherwise the damage of the round before would be enough for a
        // refusal and the new place would go untested.
        ASSERT_TRUE(cache.Store("track", key, pcm));
        Spoil(cache.FileOf("track"), at, 'x');
        EXPECT_FALSE(cache.Check("track", key, frames)) << "a byte spoilt at " << at;
        EXPECT_FALSE(cache.Load("track", key, frames));
    }
    fs::remove_all(folder);
}

TEST(ClipCacheKey, FollowsTheRecipeTextAndTheRate) {
    const uint64_t key = ClipCache::Key("{\"length\": 1}", 44100);
    EXPECT_EQ(key, ClipCache::Key("{\"length\": 1}", 44100));
    EXPECT_NE(key, ClipCache::Key("{\"length\": 2}", 44100));
    EXPECT_NE(key, ClipCache::Key("{\"length\": 1}", 22050));
}

// ------------------------------------------------------------------ through the audio system

// A throw-away asset root with one recipe, and a data folder that outlives engines.
class SoundCacheTest : public ::testing::Test {
  protected:
    // Only the asset side is created here; the data folder does not exist until an engine writes
    // to it.
    void SetUp() override {
        root = TestFolder();
        fs::remove_all(root);
        fs::create_directories(root / "assets/Audio");
        WriteRecipe(440);
    }
    void TearDown() override { fs::remove_all(root); }

    // Long enough to be streamed from its cache file.
    void WriteRecipe(int freq) {
        // The stream is a temporary that closes at the end of the statement, so the recipe is
        // complete on disk before an engine reads it. A second call replaces the text.
        std::ofstream(root / "assets/Audio/tone.json")
            << R"({"length": 6, "peak": 0.5, "layers": [{"wave": "saw", "freq": )" << freq
            << R"(, "freqEnd": 220, "vibrato": {"rate": 5, "depth": 0.3}, "drive": 1,
                  "attack": 0.01, "duration": 5.9, "sustain": 1, "release": 0.05}]})";
    }
    // Builds an engine, takes the clip's samples and closes the engine again, so nothing stays in
    // memory between two calls.
    std::vector<float> Render() {
        EngineOptions options;
        options.assetRoots = {root / "assets"};
        options.dataDir = root / "data";
        Engine engine(options);
        auto clip = engine.GetSystem<AudioSystem>()->GetClip("tone");
        // An ASSERT cannot be used in a function that returns a value. A missing clip therefore
        // gives an empty list, which fails the caller's comparison.
        EXPECT_TRUE(clip && clip->ready());
        return clip ? clip->Samples() : std::vector<float>{};
    }
    fs::path CacheFile() const { return root / "data/SoundCache/tone.pcm"; }

    fs::path root;
};

TEST_F(SoundCacheTest, AClipIsRenderedOnceAndAgainOnlyWhenItsRecipeChanges) {
    const std::vector<float> first = Render();
    // The recipe's length of 6 seconds, with one float for each frame.
    ASSERT_EQ(first.size(), 6u * AudioSystem::kSampleRate);
    ASSERT_TRUE(fs::exists(CacheFile()));

    // Marked, so a second render would show as a changed file.
    const auto written = fs::last_write_time(CacheFile()) - std::chrono::hours(1);
    // A full hour back, so that a rewrite is visible even where file times are coarse.
    fs::last_write_time(CacheFile(), written);
    EXPECT_EQ(Render(), first);
    EXPECT_EQ(fs::last_write_time(CacheFile()), written) << "read from the cache";

    // The new text gives another key while the file name stays the same, so the old file is
    // refused and then overwritten.
    WriteRecipe(330);
    const std::vector<float> changed = Render();
    EXPECT_NE(changed, first);
    EXPECT_NE(fs::last_write_time(CacheFile()), written) << "rendered again";
}

TEST_F(SoundCacheTest, ADamagedCacheFileIsRenderedAgain) {
    const std::vector<float> first = Render();
    Spoil(CacheFile(), ClipCache::kHeaderBytes + 1000, 'x');
    EXPECT_EQ(Render(), first);
    EXPECT_EQ(Render(), first);  // the mended file reads back the same
}

TEST(SoundMaking, AHeadlessRunMakesOnlyTheClipsItPlays) {
    EngineOptions options = TestOptions();
    options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "audio");
    Engine engine(options);
    GameObject* o = engine.CreateGameObject("Speaker");
    engine.BeginBuild();
    auto* source = o->AddComponent<AudioSource>();
    source->clip = AudioClipRef("testBeep");
    engine.EndBuild();
    engine.Step();
    ASSERT_TRUE(source->isPlaying());
    // A peak above zero shows that the voice reached the mix and was not merely marked as playing.
    EXPECT_GT(engine.GetSystem<AudioSystem>()->LastMixPeak(), 0.1f);
    const fs::path cache = engine.options().dataDir / "SoundCache";
    EXPECT_TRUE(fs::exists(cache / "testBeep.pcm"));
    EXPECT_FALSE(fs::exists(cache / "testChord.pcm"));
    EXPECT_FALSE(fs::exists(cache / "firstMusic.pcm"));
}

// ------------------------------------------------------------------ clips still being made

TEST(PendingClip, AVoiceWaitsForItsSamplesAndThenPlaysFromTheStart) {
    auto clip = std::make_shared<AudioClip>("later", 100, 10);
    AudioMixer mixer;
    const uint64_t id = mixer.Start(clip, {}, false, false, 1);
    // Filled with ones, so the zeros expected below prove that Mix wrote silence rather than left
    // the buffer alone.
    std::vector<float> out(4, 1.0f);
    mixer.Mix(out.data(), 4, 1);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
    ASSERT_TRUE(mixer.Find(id));
    EXPECT_EQ(mixer.Find(id)->position, 0);

    // 16384 is half of the 16-bit full scale, hence the 0.5 expected in the mix.
    clip->Fill(std::vector<int16_t>(10, 16384));
    mixer.Mix(out.data(), 4, 1);
    EXPECT_NEAR(out[0], 0.5f, 1e-3f);
    EXPECT_EQ(mixer.Find(id)->position, 4);
}

// Unlike a clip still being made, a silent one moves on: 6 of its 10 frames pass in the first mix,
// and the second runs past the end and drops the voice.
TEST(PendingClip, ASilentClipKeepsItsLengthAndEnds) {
    auto clip = std::make_shared<AudioClip>("unheard", 100, 10);
    clip->MarkSilent();
    AudioMixer mixer;
    const uint64_t id = mixer.Start(clip, {}, false, false, 1);
    std::vector<float> out(6);
    mixer.Mix(out.data(), 6, 1);
    EXPECT_EQ(out, std::vector<float>(6, 0.0f));
    EXPECT_TRUE(mixer.Find(id));
    mixer.Mix(out.data(), 6, 1);
    EXPECT_FALSE(mixer.Find(id)) << "a one-shot ends after its length";
}

}  // namespace
}  // namespace vm::test
