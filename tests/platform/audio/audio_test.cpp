/*
 * Exercises sound synthesis, playback, export and device opening by running a real engine and
 * reading back what it did. Playback tests create a source on a fixture engine, call Play or
 * PlayOneShot, step frames, then look at the mixer's voices, the peak of the last mix and the
 * journal of started sounds. Because the mix advances only with the steps, frame counts at 60 per
 * second stand in for durations. Synthesis tests feed note text and JSON recipes to the parser and
 * renderer, and check either the resulting pitches or the wording of the error. The rest render
 * the game's own recipes, export WAV files and ask for an audio device that cannot exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/sound_export.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/resources/resources.h"
#include "platform/scene/template_library.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

std::filesystem::path AudioFixtures() {
    return FixtureDir() / "audio";
}

// Gives each test its own engine, so journal counts and mixer voices start from nothing and an
// expectation such as one journalled sound does not depend on which tests ran before.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        // The fixture folder goes in front of the roots TestOptions supplies instead of replacing
        // them, so both stay available to the engine.
        options.assetRoots.insert(options.assetRoots.begin(), AudioFixtures());
        engine = std::make_unique<Engine>(options);
        audio = engine->GetSystem<AudioSystem>();
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // audio without checking it again.
        ASSERT_TRUE(audio);
    }
    void TearDown() override { engine.reset(); }

    // Returns a source that is ready but silent. The pointer is a borrowed one: the component
    // lives on its game object, so it must not be used once that object has been destroyed.
    AudioSource* MakeSource(const char* clip, bool loop = false, const char* name = "Speaker") {
        GameObject* o = engine->CreateGameObject(name);
        engine->BeginBuild();  // configure before it wakes, as a template does
        auto* s = o->AddComponent<AudioSource>();
        s->clip = AudioClipRef(clip);
        s->loop = loop;
        // Turned off so that the only voices and journal entries are those a test asks for; the
        // exact counts checked later rely on it.
        s->playOnAwake = false;
        engine->EndBuild();
        return s;
    }

    std::unique_ptr<Engine> engine;
    // Borrowed from engine, so it is only good until TearDown resets the engine.
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, AClipStopsPlayingAfterItsLengthInAHeadlessRun) {
    AudioSource* s = MakeSource("testBeep");
    engine->Step();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    engine->StepFrames(14);  // 0.233 s of a 0.25 s clip
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 14 / 60.0f, 1e-3f);
    engine->StepFrames(2);  // 0.267 s
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    ASSERT_EQ(engine->journal().sounds.size(), 1u);
    EXPECT_EQ(engine->journal().sounds[0].clip, "testBeep");
    EXPECT_EQ(engine->journal().sounds[0].source, "Speaker");
    EXPECT_EQ(engine->journal().sounds[0].frame, 1);
}

TEST_F(AudioTest, ALoopingClipWrapsAndKeepsPlayingUntilStopped) {
    AudioSource* s = MakeSource("testBeep", true);
    s->Play();
    engine->StepFrames(70);  // 1.1667 s: four whole passes and two thirds of one
    EXPECT_TRUE(s->isPlaying());
    // 70/60 = 1.1667 s, less four passes of 0.25 s, leaves a position of about 0.1667 s.
    EXPECT_NEAR(s->time(), std::fmod(70 / 60.0f, 0.25f), 1e-3f);
    s->loop = false;  // read by the mixer every frame
    // Clearing loop lets the current pass finish, which needs about 0.083 s or 5 more frames; 15
    // leave a wide margin.
    engine->StepFrames(15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(engine->journal().sounds.size(), 1u) << "a loop is one play";
}

TEST_F(AudioTest, OneShotsOverlapAndAddUp) {
    AudioSource* s = MakeSource("testBeep");
    s->PlayOneShot(AudioClipRef("testBeep"));
    engine->Step();
    // One frame holds about seven cycles of the 440 Hz tone, so the peak of a single step already
    // shows the tone's full height and can serve as the unit for the sum below.
    const float single = audio->LastMixPeak();
    ASSERT_GT(single, 0.15f);
    // 20 frames are 0.333 s, longer than the 0.25 s clip, so the first one-shot has drained and
    // cannot add to the three started next.
    engine->StepFrames(20);
    ASSERT_TRUE(audio->mixer().voices().empty());
    for (int i = 0; i < 3; ++i) s->PlayOneShot(AudioClipRef("testBeep"));
    engine->Step();
    EXPECT_EQ(audio->mixer().voices().size(), 3u);
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's clip";
    EXPECT_NEAR(audio->LastMixPeak(), 3 * single, 0.02f)
        << "three voices of the same tone must sum";
    EXPECT_EQ(engine->journal().sounds.size(), 4u);

    // Although isPlaying ignores one-shots, Stop ends them too: after one frame, far less than the
    // clip's length, no voice is left.
    s->Stop();
    engine->Step();
    EXPECT_TRUE(audio->mixer().voices().empty());
    EXPECT_EQ(audio->LastMixPeak(), 0);
}

// The peak describes the last mixed frame, so each volume change needs a Step before it can be
// seen. The clip loops so that it cannot run out between measurements. Listener and source volumes
// multiply: with the listener back at 1 and the source at 0.5, the peak is half of full.
TEST_F(AudioTest, ListenerVolumeZeroSilencesTheMixAndOneRestoresIt) {
    AudioSource* s = MakeSource("testBeep", true);
    s->Play();
    engine->Step();
    const float full = audio->LastMixPeak();
    EXPECT_GT(full, 0.15f);
    AudioListener::SetVolume(0);
    engine->Step();
    EXPECT_EQ(audio->LastMixPeak(), 0);
    EXPECT_TRUE(s->isPlaying()) << "silence is not a stop";
    AudioListener::SetVolume(1);
    engine->Step();
    EXPECT_NEAR(audio->LastMixPeak(), full, 0.01f);
    s->volume = 0.5f;
    engine->Step();
    EXPECT_NEAR(audio->LastMixPeak(), full * 0.5f, 0.01f);
}

TEST_F(AudioTest, SoundsRunOnRealTimeAndEndWithTheirSource) {
    AudioSource* s = MakeSource("testBeep");
    s->Play();
    Time::SetTimeScale(0);
    // With the time scale at 0, game time stands still, yet 20 frames of real time (0.333 s)
    // outlast the clip.
    engine->StepFrames(20);
    EXPECT_FALSE(s->isPlaying()) << "a paused game still hears its sounds end";
    Time::SetTimeScale(1);

    // Looping rules out a natural end, and the one-shot has had only one frame of its 0.25 s, so
    // an empty mixer can only mean that disabling the source cut both voices.
    s->loop = true;
    s->Play();
    s->PlayOneShot(AudioClipRef("testBeep"));
    s->SetEnabled(false);
    engine->Step();
    EXPECT_TRUE(audio->mixer().voices().empty());
    s->SetEnabled(true);
    s->Play();
    // Again a looping voice, so its absence afterwards shows that destroying the owner ended it.
    // The source pointer is not touched from here on.
    engine->Destroy(&s->gameObject());
    engine->Step();
    engine->Step();
    EXPECT_TRUE(audio->mixer().voices().empty());
}

TEST_F(AudioTest, TemplatesNameClipsAndAnUnknownNameIsAContentError) {
    GameObject* speaker = Instantiate(Prefab{"Prefabs/Speaker"});
    ASSERT_TRUE(speaker);
    auto* s = speaker->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip.name, "testBeep");
    EXPECT_TRUE(s->isPlaying()) << "play on awake";
    EXPECT_EQ(s->volume, 0.5f);

    std::string error;
    // Loading has to fail outright, and the message must carry both the unknown clip name and the
    // path of the field holding it, so that an author can find the mistake in the template.
    EXPECT_FALSE(engine->templates().Load("Prefabs/MuteSpeaker", &error));
    EXPECT_NE(error.find("noSuchClip"), std::string::npos) << error;
    EXPECT_NE(error.find("/clip"), std::string::npos) << error;
}

// ------------------------------------------------------------------ synthesis

int ZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST_F(AudioTest, OscillatorsAndTheSequencerPlayThePitchesAsked) {
    auto beep = audio->GetClip("testBeep");
    ASSERT_TRUE(beep);
    // 2 * 440 * 0.25 = 220 crossings; the tolerance of 3 allows for where the clip's two ends fall
    // in the wave.
    EXPECT_NEAR(ZeroCrossings(beep->Samples()), 2 * 440 * 0.25, 3);
    EXPECT_NEAR(beep->Peak(), 0.2f, 1e-3f);

    auto chord = audio->GetClip("testChord");  // a rest of one beat, then A4 for half a beat
    ASSERT_TRUE(chord);
    const std::vector<float> s = chord->Samples();
    // Half a second of samples, the length of one beat in testChord. The rest is checked up to 10
    // samples short of the beat, to keep clear of the note's onset. The note window is two fifths
    // of a beat, 0.2 s of a 0.25 s note, so about 176 crossings are expected.
    const size_t beat = AudioSystem::kSampleRate / 2;
    const std::vector<float> rest(s.begin(), s.begin() + beat - 10);
    const std::vector<float> note(s.begin() + beat,
                                  s.begin() + beat + beat * 2 / 5);  // within its held part
    EXPECT_EQ(*std::max_element(rest.begin(), rest.end()), 0);
    EXPECT_NEAR(ZeroCrossings(note), 2 * 440 * (note.size() / double(AudioSystem::kSampleRate)), 4);
}

TEST(SequencerNotes, ChordsRestsGroupsAndVelocity) {
    std::vector<SequencedNote> notes;
    std::string error;
    // A colon gives the length in beats, @ the velocity, + joins pitches into a chord, and the bar
    // takes no time. Rests produce no note but still move the beat: the group spans 2 beats, so
    // its C4 lands on 0 and 2, the chord on 4, and Bb3 half a beat later on 4.5.
    ASSERT_TRUE(Synthesizer::ParseNotes("(C4:1 r:1)x2 | A4+E5:0.5@0.5 Bb3", notes, error)) << error;
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].beat, 0);
    EXPECT_EQ(notes[1].beat, 2);
    EXPECT_EQ(notes[2].beat, 4);
    EXPECT_EQ(notes[3].beat, 4.5);
    EXPECT_NEAR(notes[0].pitches[0], 261.63f, 0.01f);
    ASSERT_EQ(notes[2].pitches.size(), 2u);
    EXPECT_NEAR(notes[2].pitches[0], 440.0f, 1e-3f);
    EXPECT_NEAR(notes[2].pitches[1], 659.26f, 0.01f);
    EXPECT_EQ(notes[2].velocity, 0.5f);
    EXPECT_NEAR(notes[3].pitches[0], 233.08f, 0.01f);
}

// One faulty recipe with two fragments its error must contain: place, the path to the offending
// value, and expected, a word telling what would have been accepted or what was found wrong. The
// label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct BadRecipe {
    const char* label;
    const char* json;
    const char* place;
    const char* expected;
};

class BadRecipeTest : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(BadRecipeTest, NamesThePlaceAndWhatWasExpected) {
    std::string error;
    auto recipe = SoundRecipe::Parse(nlohmann::json::parse(GetParam().json), error);
    std::vector<float> samples;
    // A fault may surface while parsing or only while rendering, so both stages write to the same
    // error string and the checks need not know which one refused. If neither complains, error
    // stays empty and both searches fail.
    if (recipe) Synthesizer(AudioSystem::kSampleRate).Render(*recipe, samples, error);
    EXPECT_NE(error.find(GetParam().place), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each row breaks one thing in a small recipe. Array positions in paths count from 0, and the
// NoteName row puts a valid C4 before H4, so the message has to single out the bad note and not
// just the track.
INSTANTIATE_TEST_SUITE_P(
    Recipes, BadRecipeTest,
    ::testing::Values(
        BadRecipe{"NoLength", R"({"layers": [{"wave": "sine"}]})", "/length", "seconds"},
        BadRecipe{"Nothing", R"({"length": 1})", "/layers", "layers or tracks"},
        BadRecipe{"Wave", R"({"length": 1, "layers": [{"wave": "sawtooth"}]})", "/layers/0/wave",
                  "triangle"},
        BadRecipe{"Range", R"({"length": 1, "layers": [{"sustain": 2}]})", "/layers/0/sustain",
                  "from 0 to 1"},
        BadRecipe{"FilterType", R"({"length": 1, "layers": [{"filter": {"cutoff": 300}}]})",
                  "/layers/0/filter/type", "lowpass"},
        BadRecipe{"UnknownKey", R"({"length": 1, "layers": [{"frequency": 3}]})",
                  "/layers/0/frequency", "known key"},
        BadRecipe{
            "NoteName",
            R"({"length": 1, "tracks": [{"instrument": [{"wave": "sine"}], "notes": "C4:1 H4:1"}]})",
            "/tracks/0/notes", "H4"},
        BadRecipe{
            "Unbalanced",
            R"({"length": 1, "tracks": [{"instrument": [{"wave": "sine"}], "notes": "(C4:1 D4:1"}]})",
            "/tracks/0/notes", ")"}),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------------------ the game's clips

// The clips the game plays by name: the effects player's, the footsteps, the heroes'
// sounds and the music.
const std::vector<std::string> kGameClips = {"hammerHit",          "alieonorJump",
                                             "enemyHit",           "healSound",
                                             "energySound",        "pickupSound",
                                             "lockSound",          "spikesSound",
                                             "tileSound",          "heroDrawning",
                                             "heroLavaDeath",      "openPanelSound",
                                             "triggerSound",       "downMovingBridgeSound",
                                             "upDownDoorSound",    "IronFenceSound",
                                             "cannonShotSound",    "cannonExploisonSound",
                                             "summonSound",        "freezeSound",
                                             "poisonPickupSound",  "checkpointSound",
                                             "winSound",           "simpleRightStep",
                                             "simpleLeftStep",     "snowRightStep",
                                             "snowLeftStep",       "castleRightStep",
                                             "castleLeftStep",     "alienorDeath",
                                             "alienorFirstAction", "piereDeath",
                                             "piereFirstAction",   "lambertDeath",
                                             "lambertFirstAction", "firstMusic",
                                             "secondMusic",        "menuTheme",
                                             "logoSound"};

// Checks in two directions: the names the game uses must have a recipe, and all recipes found,
// listed or not, must render to something audible. Lookup is by exact spelling and case, so the
// names in the list have to match the recipes letter for letter.
TEST(GameClips, EveryRecipeMakesAnAudibleClipOfItsStatedLength) {
    EngineOptions options;
    options.assetRoots = {DefaultAssetRoot()};
    Engine engine(options);
    AudioSystem* audio = engine.GetSystem<AudioSystem>();
    const std::vector<std::string> names = audio->ClipNames();
    const std::set<std::string> present(names.begin(), names.end());
    for (const std::string& wanted : kGameClips)
        EXPECT_TRUE(present.contains(wanted)) << "no recipe for " << wanted;

    for (const std::string& name : names) {
        std::string error;
        auto clip = audio->GetClip(name, &error);
        ASSERT_TRUE(clip) << error;
        // The length is read from the recipe's JSON directly, independent of the rendered clip, so
        // the frame count is compared with what the author wrote.
        const float stated =
            engine.resources().LoadJson("Audio/" + name)->at("length").get<float>();
        EXPECT_EQ(clip->frames(), std::llround(stated * AudioSystem::kSampleRate)) << name;
        EXPECT_GT(clip->Peak(), 0.3f) << name << " is (nearly) silent";
        // Sounding after its first quarter, not one click at the start. A looped pair of
        // footsteps is silent between its steps, so the whole rest of the clip counts.
        const std::vector<float> s = clip->Samples();
        float lateEnergy = 0;
        for (size_t i = s.size() / 4; i < s.size(); ++i)
            lateEnergy = std::max(lateEnergy, std::abs(s[i]));
        EXPECT_GT(lateEnergy, 0.01f) << name << " is silent after its first quarter";
        // Needed besides the loudness checks: std::max keeps its first argument when the second is
        // NaN, so a NaN sample would slip through the loop above unnoticed, and an infinite one
        // would count as loud.
        for (float v : s) ASSERT_TRUE(std::isfinite(v)) << name;
    }
    const float first = audio->GetClip("firstMusic")->length(),
                second = audio->GetClip("secondMusic")->length();
    EXPECT_TRUE(first >= 60 && first <= 90 && second >= 60 && second <= 90);
}

TEST(SoundExport, WritesEveryClipAsSixteenBitWav) {
    EngineOptions options;
    options.assetRoots = {AudioFixtures()};
    Engine engine(options);
    const auto dir = engine.options().dataDir / "sounds";
    std::string error;
    ASSERT_TRUE(ExportSounds(engine, dir, &error)) << error;
    for (const char* name : {"testBeep", "testChord"}) {
        std::ifstream in(dir / (std::string(name) + ".wav"), std::ios::binary);
        ASSERT_TRUE(in) << name;
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // Guards the fixed offsets read below. A plain PCM WAV header takes 44 bytes, with RIFF at
        // 0, WAVE at 8 and the little-endian bit depth at 34, whose low byte is enough for 16.
        ASSERT_GT(bytes.size(), 44u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
        EXPECT_EQ(bytes[34], 16) << "bits per sample";
        const auto clip = engine.GetSystem<AudioSystem>()->GetClip(name);
        // What follows the header is two bytes per frame, that is, one 16-bit channel.
        EXPECT_EQ(bytes.size() - 44, static_cast<size_t>(clip->frames()) * 2);
    }
}

}  // namespace
}  // namespace vm::test

namespace vm::test {
namespace {

// Note names come from recipe text, so any digits may follow the letter.
TEST(NoteNames, ReadAsPitchesAndRefuseWhatIsNoNote) {
    // Zero is the refusal value, since no real note has that frequency. The bad names cover an
    // unknown letter, a missing octave, trailing text, an octave out of range (A11 would be 56320
    // Hz) and digit runs too long for an ordinary integer.
    EXPECT_NEAR(Synthesizer::NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(Synthesizer::NoteFrequency("C#5"), 554.365f, 1e-2f);
    for (const char* bad : {"H4", "A", "A4x", "A11", "A333333333", "C99999999999999"})
        EXPECT_EQ(Synthesizer::NoteFrequency(bad), 0.0f) << bad;
}

}  // namespace
}  // namespace vm::test

namespace vm::test {
namespace {

// Notes are recipe text a designer writes by hand: whatever it holds, reading it ends with the
// notes or with an error, within a bounded stack and a bounded number of notes.
TEST(NoteText, RefusesWhatWouldOverflowHangOrExhaustTheStack) {
    // Three ways to exhaust a parser: 5000 nested groups for one that recurses, five nested
    // repeats that would unfold to 2 * 999^5, about 2e15 notes, from a few dozen characters, and a
    // flat list of 100001 notes with no repeats at all.
    const std::string deep = std::string(5000, '(') + "C4" + std::string(5000, ')');
    const std::string doubling = "(((((C4 D4)x999)x999)x999)x999)x999";
    const std::string tooManyNotes = [] {
        std::string text;
        for (int i = 0; i < 100001; ++i) text += "C4 ";
        return text;
    }();
    for (const std::string& bad :
         {std::string("(C4)x99999999999"), std::string("(C4)x0"), std::string("(C4)x1000"),
          std::string("C4:1e300"), std::string("C4:1@1e30"), deep, doubling, tooManyNotes}) {
        std::vector<SequencedNote> notes;
        std::string error;
        // Only the first 40 characters go into the failure message, because some of these inputs
        // run to thousands.
        EXPECT_FALSE(Synthesizer::ParseNotes(bad, notes, error)) << bad.substr(0, 40);
        EXPECT_FALSE(error.empty()) << bad.substr(0, 40);
    }
    std::vector<SequencedNote> notes;
    std::string error;
    // The limits must still admit large but reasonable text: 999 is accepted as a repeat count
    // where 1000 was refused above. The inner group gives 2 * 4 = 8 notes, G4 makes 9, and 999
    // passes give 8991.
    ASSERT_TRUE(Synthesizer::ParseNotes("((C4:0.5 E4)x4 G4)x999", notes, error)) << error;
    EXPECT_EQ(notes.size(), 9u * 999u);
}

TEST(AudioDeviceTest, AMissingDeviceIsSearchedForOnceAndSaidAgainOnEachAsk) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned. Later, before is only
    // compared with null, to tell a variable that was unset from one that was empty.
    const std::string kept = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine(TestOptions());
    auto* audio = engine.GetSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    std::string first, second;
    EXPECT_FALSE(audio->OpenDevice(&first));
    // Counted after the first failure, so whatever that search logged is included and a second
    // search that logged anything would show up as growth.
    const size_t logged = engine.journal().logs.size();
    EXPECT_FALSE(audio->OpenDevice(&second)) << "a failure is not reported as success";
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(second, first);
    EXPECT_EQ(engine.journal().logs.size(), logged) << "the drivers are not searched again";
    EXPECT_FALSE(audio->deviceOpen());
    // The environment is shared by the whole process, so the variable is put back, or removed if
    // it was not set, to keep the fake driver name from reaching later tests.
    if (before) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
}  // namespace vm::test
