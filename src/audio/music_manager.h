/*
 * Declares a component that holds two clips, the audio source and a flag telling which melody is
 * current; all four are registered by name in Reflect, and the work happens in the Awake and
 * Update hooks.
 */
#pragma once
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

/// The level's background music: two melodies taking turns, the first one at random.
class MusicManager : public vm::Component {
  public:
    vm::AudioClipRef firstMusic, secondMusic;
    vm::Ref<vm::AudioSource> source;
    bool isFirstMelody = false;

    void Awake() override;
    void Update() override;

    static void Reflect(vm::FieldList<MusicManager>& f) {
        f.Add("firstMusic", &MusicManager::firstMusic);
        f.Add("secondMusic", &MusicManager::secondMusic);
        f.Add("source", &MusicManager::source);
        f.Add("isFirstMelody", &MusicManager::isFirstMelody);
    }
};
