/*
 * Keeps one music player across scene changes: the first to wake claims Instance, and a later one
 * destroys its own object. Start then plays or stops the music by the active scene's name.
 */
#include "audio/intro_music_script.h"

#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/scene/scene_manager.h"

VM_REGISTER_COMPONENT(IntroMusicScript, vm::Component)

void IntroMusicScript::Awake() {
    if (!Instance) {
        Instance.Claim(*this);
    } else if (Instance != this) {
        // A scene brought its own player, but one already plays: keep the old one.
        vm::Destroy(&gameObject());
        return;
    }
    vm::DontDestroyOnLoad(&gameObject());
    source = GetComponent<vm::AudioSource>();
}

void IntroMusicScript::Start() {
    if (Instance != this) return;
    // Only the start of the name counts: "Level3" or "LevelSelect" would stop the music, "Menu"
    // would play it.
    if (vm::StartsWith(vm::Scenes::GetActiveSceneName(), "Level")) {
        StopMusic();
    } else {
        PlayMusic();
    }
}

void IntroMusicScript::PlayMusic() {
    vm::AudioSource* s = source.Get();
    if (s && !s->isPlaying()) s->Play();
}

void IntroMusicScript::StopMusic() {
    if (vm::AudioSource* s = source.Get()) s->Stop();
}

void IntroMusicScript::OnDestroy() {
    Instance.Release(*this);
}
