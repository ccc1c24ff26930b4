#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/core/engine_system.h"

namespace vm {

class AudioClip;
class Engine;
namespace detail {
class SdlAudioDevice;
class ClipWorker;
}  // namespace detail

/// The engine's sound: the clips (synthesised from assets/Audio recipes when first
/// asked for, and kept in the data folder's sound cache), the mixer, the listener
/// volume and the output. Without an opened device the output is silent but
/// playback still advances by each frame's real time, so clip ends and loops behave
/// as in a window.
///
/// How a clip gets its samples: at once when first asked for (headless runs and
/// tests, so they repeat exactly); on the audio worker once a device is open, so
/// the game never waits (a sound asked for before its samples are ready starts
/// when they are); not at all in a window without a device (nothing is heard).
class AudioSystem : public EngineSystem {
  public:
    static constexpr int kSampleRate = 44100;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    /// The clip made from "Audio/<name>.json", made on first use (see above); null
    /// with `error` set (and logged once) when the recipe is missing or broken.
    std::shared_ptr<const AudioClip> GetClip(std::string_view name, std::string* error = nullptr);
    /// A recipe of that name exists (nothing is synthesised).
    bool HasClip(std::string_view name) const;
    /// Every clip name with a recipe, sorted.
    std::vector<std::string> ClipNames() const;
    /// Opens the SDL audio device: from now on each frame's mix is heard and clips
    /// are made on the audio worker. False with `error` set when no device can be
    /// opened (the run goes on silently and makes no clips).
    bool OpenDevice(std::string* error = nullptr);
    bool deviceOpen() const { return device_ != nullptr; }

    /// The listener volume every output passes through, 0..1.
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    AudioMixer& mixer() { return mixer_; }
    /// The samples mixed in the last frame (what the device got, or would have).
    const std::vector<float>& lastMix() const { return lastMix_; }
    /// The largest absolute sample of the last frame's mix.
    float LastMixPeak() const;

    /// Starts a clip and notes it in the journal's sound log (clip, source object, frame).
    uint64_t Play(std::shared_ptr<const AudioClip> clip, Handle source, std::string_view sourceName,
                  bool loop, bool oneShot, float scale);

    /// Advances playback by this frame's real time.
    void OnEndOfFrame() override;

  private:
    enum class Making { AtOnce, OnWorker, Never };

    std::shared_ptr<AudioClip> MakeClip(std::string_view name, std::string& problem);
    void RefreshVoices();
    void MixFrames(int frames);

    Engine& engine_;
    AudioMixer mixer_;
    float listenerVolume_ = 1;
    double pendingFrames_ = 0;
    std::vector<float> lastMix_;
    struct Cached {
        std::shared_ptr<const AudioClip> clip;
        std::string error;
    };
    std::unordered_map<std::string, Cached> clips_;
    Making making_ = Making::AtOnce;
    std::string deviceProblem_;
    std::unique_ptr<detail::SdlAudioDevice> device_;
    std::unique_ptr<detail::ClipWorker> worker_;  // after the clips: it fills them
};

}  // namespace vm
