/*
 * Plays an object's clips by starting voices in the audio system's mixer. voice_ remembers the
 * main clip's voice by id, and isPlaying, time and SetTime look it up anew. One-shots are tied to
 * the source only by its handle, which Stop uses to end everything at once.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace vm {
namespace {
AudioSystem* System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}
}  // namespace

void AudioSource::Reflect(FieldList<AudioSource>& f) {
    f.Add("clip", &AudioSource::clip);
    f.Add("volume", &AudioSource::volume);
    f.Add("loop", &AudioSource::loop);
    f.Add("playOnAwake", &AudioSource::playOnAwake);
}
VM_REGISTER_COMPONENT(AudioSource, Component)

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    AudioSystem* audio = System();
    if (!audio) return;
    // Ends only the main voice, so running one-shots go on. The id is cleared before the lookup,
    // so a missing clip leaves the source not playing.
    if (voice_) audio->mixer().Stop(voice_);
    voice_ = 0;
    auto c = clip.Get();
    if (!c) return;
    voice_ = audio->Play(std::move(c), handle(), gameObject().name(), loop, false, 1);
}

void AudioSource::Stop() {
    AudioSystem* audio = System();
    if (audio) audio->mixer().StopSource(handle());
    voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    AudioSystem* audio = System();
    // A disabled source returns here, before a missing clip would be logged.
    if (!audio || !isActiveAndEnabled()) return;
    auto c = oneShot.Get();
    if (!c) {
        Log::Warning(Concat(
            "PlayOneShot on \"", gameObject().name(), "\": ",
            oneShot ? Concat("no clip \"", oneShot.name, "\"") : std::string("no clip given")));
        return;
    }
    // The returned id is dropped, since Stop finds one-shots by handle. A negative scale becomes
    // 0.
    audio->Play(std::move(c), handle(), gameObject().name(), false, true,
                std::max(volumeScale, 0.0f));
}

// Mix removes an ended voice, so the old id then finds nothing. A voice waiting for its clip's
// samples counts as playing.
bool AudioSource::isPlaying() const {
    AudioSystem* audio = System();
    return audio && voice_ && audio->mixer().Find(voice_);
}

float AudioSource::time() const {
    AudioSystem* audio = System();
    const AudioMixer::Voice* v = audio && voice_ ? audio->mixer().Find(voice_) : nullptr;
    return v ? static_cast<float>(v->position) / static_cast<float>(v->clip->sampleRate()) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    AudioSystem* audio = System();
    AudioMixer::Voice* v = audio && voice_ ? audio->mixer().Find(voice_) : nullptr;
    if (!v) return;
    const auto frame =
        static_cast<long long>(std::max(seconds, 0.0f) * static_cast<float>(v->clip->sampleRate()));
    // Keeps the position on an existing frame: 5 seconds into a clip of 88200 frames at 44100
    // gives 88199. An empty clip gives 0.
    v->position = std::min(frame, std::max<long long>(v->clip->frames() - 1, 0));
}

}  // namespace vm
