/*
 * Checks that the stored choice sets the listener's volume when a level opens, that the expected
 * clips are started, that one menu music player lives on across scenes, and that the sound button
 * keeps sprite, volume and preference in step. What was played is read from the engine's journal,
 * which collects entries until a test clears it.
 */
#include <gtest/gtest.h>

#include "audio/intro_music_script.h"
#include "audio/music_manager.h"
#include "audio/sound_button.h"
#include "audio/sound_manager.h"
#include "core/game_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/storage/preferences.h"
#include "platform/ui/image.h"
#include "progress/saved_progress.h"
#include "support/level_fixture.h"

namespace vm::test {
namespace {

class SoundTest : public LevelTest {
  protected:
    std::vector<std::string> Sounds() {
        std::vector<std::string> clips;
        for (const auto& s : engine->journal().sounds) clips.push_back(s.clip);
        return clips;
    }
};

TEST_F(SoundTest, TheStoredSoundStatusDecidesTheListenerVolume) {
    struct Case {
        const char* status;
        float before;
        float after;
    };
    // The volume before opening shows whether the level writes it: an empty status raises 0 to 1
    // and "OFF" lowers 1 to 0, while "ON" leaves both 0 and 1 as they were.
    const Case cases[] = {{"", 0, 1}, {"OFF", 1, 0}, {"ON", 0, 0}, {"ON", 1, 1}};
    for (const Case& c : cases) {
        engine->prefs().SetString(PrefKeys::SoundStatus, c.status);
        AudioListener::SetVolume(c.before);
        Open("Level13");
        EXPECT_EQ(AudioListener::volume(), c.after) << "\"" << c.status << "\" from " << c.before;
    }
}

TEST_F(SoundTest, ChangingStatePlaysThePanelSound) {
    Open("Level13");
    // Sounds from the opening of the level are dropped, so the exact comparison below sees only
    // those of the state change.
    engine->journal().sounds.clear();
    GameManager::Instance->ChangeState(GameState::Pause);
    EXPECT_EQ(GameManager::Instance->state, GameState::Pause);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"openPanelSound"});
}

TEST_F(SoundTest, TheTwoMelodiesTakeTurns) {
    Open("Level13");
    std::vector<std::string> started;
    // Runs for at most 2400 frames and stops once four starts are collected. The journal is not
    // cleared after Open, so a melody begun there counts as the first.
    for (int frame = 0; frame < 60 * 40 && started.size() < 4; ++frame) {
        engine->Step();
        for (const auto& s : engine->journal().sounds) started.push_back(s.clip);
        engine->journal().sounds.clear();
    }
    ASSERT_EQ(started.size(), 4u);
    for (size_t i = 1; i < started.size(); ++i)
        EXPECT_NE(started[i], started[i - 1]) << "turn " << i;
}

TEST_F(SoundTest, TheMenuMusicSurvivesScenesAndStopsInLevels) {
    Open("Menu");
    IntroMusicScript* music = IntroMusicScript::Instance;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->source->isPlaying());
    engine->StepFrames(30);
    // A restarted source would begin near zero again, so a later time beyond this one shows that
    // the same playback went on.
    const float playedFor = music->source->time();

    Open("Map");  // brings a second player along
    engine->Step();
    EXPECT_EQ(IntroMusicScript::Instance, music) << "the first player stays";
    EXPECT_EQ(FindObjectsOfType<IntroMusicScript>().size(), 1u) << "the newcomer removed itself";
    EXPECT_GT(music->source->time(), playedFor) << "the music did not restart";

    Open("Level13");
    EXPECT_EQ(IntroMusicScript::Instance, music);
    EXPECT_FALSE(music->source->isPlaying()) << "levels are silent of the menu music";
}

TEST_F(SoundTest, TheSoundButtonShowsAndTogglesTheStoredChoice) {
    Open("Level13");
    auto makeButton = [&] {
        GameObject* o = engine->CreateGameObject("SoundButton");
        auto* image = o->AddComponent<Image>();
        auto* button = o->AddComponent<SoundButton>();
        button->soundImage = image;
        button->soundOn = {"SoundOn"};
        button->soundOff = {"SoundOff"};
        // Set before the first step, so that a sprite still called "Configured" afterwards shows
        // that the button left it alone.
        image->sprite = {"Configured"};
        engine->Step();
        return std::pair{button, image};
    };
    auto [button, image] = makeButton();
    EXPECT_EQ(AudioListener::volume(), 1) << "never set means on";
    EXPECT_EQ(image->sprite.name, "SoundOn");

    button->ChangeSoundStatus();
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(engine->prefs().GetString(PrefKeys::SoundStatus), "OFF");
    EXPECT_EQ(image->sprite.name, "SoundOff");
    button->ChangeSoundStatus();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_EQ(engine->prefs().GetString(PrefKeys::SoundStatus), "ON");
    EXPECT_EQ(image->sprite.name, "SoundOn");

    // The first button found nothing stored and set its sprite itself. This one starts after the
    // toggles have stored "ON".
    auto [second, secondImage] = makeButton();
    EXPECT_EQ(secondImage->sprite.name, "Configured") << "\"ON\" keeps the configured sprite";
}

}  // namespace
}  // namespace vm::test
