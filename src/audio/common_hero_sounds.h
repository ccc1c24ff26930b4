#pragma once
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

/// A hero's own sounds: its death and its first action, single or held.
class CommonHeroSounds : public vm::Component {
  public:
    vm::AudioClipRef heroesDeath, firstActionSound;
    vm::Ref<vm::AudioSource> source;

    void PlayDeathSound();
    void PlayFirstActionSound();
    /// A held first action: its sound becomes the source's clip and plays.
    void FirstActionSoundContinousPlay();
    void FirstActionSoundContinousStop();
    vm::AudioSource* GetAudioSource() const { return source.Get(); }

    void Awake() override;

    static void Reflect(vm::FieldList<CommonHeroSounds>& f) {
        f.Add("heroesDeath", &CommonHeroSounds::heroesDeath);
        f.Add("firstActionSound", &CommonHeroSounds::firstActionSound);
        f.Add("source", &CommonHeroSounds::source);
    }
};
