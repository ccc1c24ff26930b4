#pragma once
#include <cstdint>

#include "platform/audio/audio_clip_ref.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"

namespace vm {

/// Plays clips from its object. One main clip (Play/Stop, isPlaying, time) plus any
/// number of overlapping one-shots. Audio runs on real time: pausing the game with
/// the time scale does not pause it. Disabling or destroying the source stops all
/// of its sounds.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    /// 0..1; read every frame, so a change applies to sounds already playing.
    float volume = 1;
    bool loop = false;
    /// Plays `clip` whenever the source becomes enabled (at creation, too).
    bool playOnAwake = true;

    static void Reflect(FieldList<AudioSource>& f);

    void OnEnable() override;
    void OnDisable() override;

    /// Starts `clip` from its beginning (restarting it if it plays); a source
    /// without a clip does nothing.
    void Play();
    /// Stops the main clip and the one-shots of this source.
    void Stop();
    /// Plays `oneShot` once over whatever already plays; `volumeScale` multiplies `volume`.
    /// A missing clip is a logged content error.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    /// The main clip is playing (one-shots do not count).
    bool isPlaying() const;
    /// Seconds into the main clip; 0 when it does not play.
    float time() const;
    void SetTime(float seconds);

  private:
    uint64_t voice_ = 0;
};

}  // namespace vm
