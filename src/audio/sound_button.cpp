/*
 * Applies the stored sound choice when the button starts and flips it on each click. The listener
 * volume is the state being toggled, and the stored string carries the choice over to the next
 * Start.
 */
#include "audio/sound_button.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "progress/saved_progress.h"

VM_REGISTER_COMPONENT(SoundButton, vm::Component)

void SoundButton::Start() {
    if (auto* button = GetComponent<vm::Button>())
        button->onClick.AddListener(this, [this] { ChangeSoundStatus(); });
    // "ON" keeps the configured sprite and the running volume.
    const std::string status = SavedProgress::GetString(PrefKeys::SoundStatus);
    if (status == "OFF") {
        vm::AudioListener::SetVolume(0);
        Show(soundOff);
    } else if (status.empty()) {
        vm::AudioListener::SetVolume(1);
        Show(soundOn);
    }
}

void SoundButton::ChangeSoundStatus() {
    // Anything other than exactly 1 counts as off: at a volume of 0.5 a click goes to 1, and only
    // the next one mutes.
    if (vm::AudioListener::volume() != 1) {
        vm::AudioListener::SetVolume(1);
        SavedProgress::SetString(PrefKeys::SoundStatus, "ON");
        Show(soundOn);
    } else {
        vm::AudioListener::SetVolume(0);
        SavedProgress::SetString(PrefKeys::SoundStatus, "OFF");
        Show(soundOff);
    }
}

void SoundButton::Show(const vm::Sprite& sprite) {
    if (vm::Image* image = soundImage.Get()) image->sprite = sprite;
}
