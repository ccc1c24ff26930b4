/*
 * Alternates two melodies on one source: Awake picks the first clip at random, and Update switches
 * to the other and plays it whenever the source is silent.
 */
#include "audio/music_manager.h"

#include "platform/core/random.h"

VM_REGISTER_COMPONENT(MusicManager, vm::Component)

void MusicManager::Awake() {
    source = GetComponent<vm::AudioSource>();
    isFirstMelody = vm::Random::Range(0, 2) == 1;
    if (vm::AudioSource* s = source.Get()) s->clip = isFirstMelody ? firstMusic : secondMusic;
}

void MusicManager::Update() {
    vm::AudioSource* s = source.Get();
    if (!s || s->isPlaying()) return;
    isFirstMelody = !isFirstMelody;
    s->clip = isFirstMelody ? firstMusic : secondMusic;
    s->Play();
}
