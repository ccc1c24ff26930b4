/*
 * Plays a hero's single sounds and its held action sound through one shared AudioSource; while
 * there is no source, each call does nothing.
 */
#include "audio/common_hero_sounds.h"

VM_REGISTER_COMPONENT(CommonHeroSounds, vm::Component)

void CommonHeroSounds::Awake() {
    // A source that is already set is kept; the lookup only fills an empty one.
    if (!source) source = GetComponent<vm::AudioSource>();
}

void CommonHeroSounds::PlayDeathSound() {
    if (vm::AudioSource* s = source.Get()) s->PlayOneShot(heroesDeath);
}

void CommonHeroSounds::PlayFirstActionSound() {
    if (vm::AudioSource* s = source.Get()) s->PlayOneShot(firstActionSound);
}

void CommonHeroSounds::FirstActionSoundContinousPlay() {
    vm::AudioSource* s = source.Get();
    if (!s) return;
    s->clip = firstActionSound;
    s->Play();
}

void CommonHeroSounds::FirstActionSoundContinousStop() {
    vm::AudioSource* s = source.Get();
    if (!s) return;
    s->Stop();
    s->clip = vm::AudioClipRef();
}
