#pragma once
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/singleton.h"

/// The menu music: one player for the whole run, surviving scene changes; it
/// plays outside the levels and is silent inside them.
class IntroMusicScript : public vm::Component {
  public:
    static constexpr vm::Singleton<IntroMusicScript> Instance{};

    vm::Ref<vm::AudioSource> source;

    /// Starts the menu music unless it already plays.
    void PlayMusic();
    void StopMusic();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(vm::FieldList<IntroMusicScript>& f) {
        f.Add("source", &IntroMusicScript::source);
    }
};
