/*
 * Makes clips from recipes, keeps them by name, and drives the mixer once per frame. GetClip calls
 * MakeClip on the first request for a name, and making_ decides how the samples arrive; OpenDevice
 * changes that mode. Sources start voices through Play, and at the end of the frame OnEndOfFrame
 * updates those voices from their sources, turns elapsed time into sample frames, mixes them and
 * queues the result if a device is open.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_cache.h"
#include "platform/audio/detail/clip_worker.h"
#include "platform/audio/detail/sdl_audio_device.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

constexpr const char* kFolder = "Audio";
// In the data folder: rendered clips, so each recipe is synthesised once.
constexpr const char* kCacheFolder = "SoundCache";
// A window keeps this much sound queued ahead of the device, against frame jitter.
constexpr double kLeadSeconds = 0.05;
// More than this queued means the game stalled: drop it rather than lag behind.
constexpr double kMaxQueuedSeconds = 0.25;

std::string RecipePath(std::string_view name) {
    return Concat(kFolder, "/", name);
}

}  // namespace

VM_REGISTER_SYSTEM(AudioSystem)

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

// Defined here because the unique_ptr members need the complete device and worker types, which the
// header only declares.
AudioSystem::~AudioSystem() = default;

bool AudioSystem::HasClip(std::string_view name) const {
    // A slash would reach into a sub-folder, and those hold no clips.
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    return engine_.resources().Exists(RecipePath(name));
}

// Returns null with `problem` set if the name, the file, the JSON, the recipe or its notes are
// rejected. On success the clip already has its final length, though its samples may still be on
// the way.
std::shared_ptr<AudioClip> AudioSystem::MakeClip(std::string_view name, std::string& problem) {
    if (name.empty() || name.find('/') != std::string_view::npos) {
        problem = Concat("expected a plain clip name, got \"", name, "\"");
        return nullptr;
    }
    const std::string path = RecipePath(name);
    const auto text = engine_.resources().LoadText(path, &problem);
    const auto json = text ? engine_.resources().LoadJson(path, &problem) : nullptr;
    if (!json) return nullptr;
    auto recipe = SoundRecipe::Parse(*json, problem);
    const Synthesizer synthesizer(kSampleRate);
    if (!recipe || !synthesizer.CheckNotes(*recipe, problem)) return nullptr;
    auto clip =
        std::make_shared<AudioClip>(std::string(name), kSampleRate, synthesizer.Frames(*recipe));
    // The key is hashed from the raw recipe text, so even a change of spacing gives a new key. The
    // job shares the clip with the caller, so both hold the same object.
    detail::ClipJob job{clip, std::move(*recipe), ClipCache::Key(*text, kSampleRate)};
    switch (making_) {
        case Making::AtOnce:
            detail::MakeClip(job, ClipCache(engine_.options().dataDir / kCacheFolder));
            break;
        case Making::OnWorker:
            worker_->Enqueue(std::move(job));
            break;
        case Making::Never:
            // The clip keeps its length, so voices playing it still end or loop on time.
            clip->MarkSilent();
            break;
    }
    return clip;
}

// A failure is stored like a success, with a null clip and its message. Later calls for that name
// return the same error without reading the recipe or logging again.
std::shared_ptr<const AudioClip> AudioSystem::GetClip(std::string_view name, std::string* error) {
    const std::string key(name);
    auto it = clips_.find(key);
    if (it == clips_.end()) {
        Cached entry;
        std::string problem;
        entry.clip = MakeClip(name, problem);
        if (!entry.clip) {
            const std::string path = RecipePath(name);
            const std::string file = engine_.resources().Locate(path).file.generic_string();
            entry.error = Concat(file.empty() ? path : file, ": ", problem);
            Log::Warning(Concat("clip \"", name, "\": ", entry.error));
        }
        it = clips_.emplace(key, std::move(entry)).first;
    }
    if (error) *error = it->second.error;
    return it->second.clip;
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    const std::string prefix = Concat(kFolder, "/");
    for (const std::string& path : engine_.resources().List(kFolder)) {
        // Strips the folder: "Audio/hammerHit" becomes "hammerHit".
        const std::string name = path.substr(prefix.size());
        if (name.find('/') == std::string::npos)
            names.push_back(name);  // sub-folders hold no clips
    }
    return names;
}

bool AudioSystem::OpenDevice(std::string* error) {
    if (device_) return true;
    // One search of the system's audio drivers is enough: asking again gives its answer.
    if (!deviceProblem_.empty()) {
        if (error) *error = deviceProblem_;
        return false;
    }
    auto device = std::make_unique<detail::SdlAudioDevice>();
    std::string problem;
    if (!device->Open(kSampleRate, &problem)) {
        Log::Warning(Concat("no audio device, the game runs silently: ", problem));
        if (error) *error = problem;
        // An empty deviceProblem_ means no attempt has failed yet, so a failure without a message
        // needs a text of its own to be remembered.
        deviceProblem_ = problem.empty() ? "no audio device" : problem;
        making_ = Making::Never;
        return false;
    }
    device_ = std::move(device);
    // The worker must exist before making_ becomes OnWorker, because MakeClip then uses it without
    // a check.
    worker_ =
        std::make_unique<detail::ClipWorker>(ClipCache(engine_.options().dataDir / kCacheFolder));
    making_ = Making::OnWorker;
    return true;
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::LastMixPeak() const {
    float peak = 0;
    for (float s : lastMix_) peak = std::max(peak, std::abs(s));
    return peak;
}

// `clip` must not be null: its name is read for the journal, and only afterwards is the pointer
// moved into the mixer.
uint64_t AudioSystem::Play(std::shared_ptr<const AudioClip> clip, Handle source,
                           std::string_view sourceName, bool loop, bool oneShot, float scale) {
    Journal& journal = engine_.journal();
    journal.Note(journal.sounds,
                 Journal::Sound{clip->name(), std::string(sourceName), engine_.time().frameCount});
    return mixer_.Start(std::move(clip), source, loop, oneShot, scale);
}

void AudioSystem::RefreshVoices() {
    // Sources own their voices: volume and loop changes apply at once, and a voice
    // whose source is gone or disabled stops.
    std::erase_if(mixer_.voices(), [](AudioMixer::Voice& v) {
        // A voice started without a source has nothing to follow, so it keeps the gain and loop it
        // started with.
        if (!v.source) return false;
        auto* source = dynamic_cast<AudioSource*>(ResolveHandle(v.source));
        if (!source || !source->isActiveAndEnabled()) return true;
        // A source volume of 0.5 and a one-shot scale of 0.8 give a gain of 0.4.
        v.gain = std::clamp(source->volume, 0.0f, 1.0f) * v.scale;
        if (!v.oneShot) v.loop = source->loop;
        return false;
    });
}

void AudioSystem::MixFrames(int frames) {
    // Resized even when there is nothing to mix, so that LastMixPeak then reports 0 and not the
    // previous frame's peak.
    lastMix_.resize(static_cast<size_t>(std::max(frames, 0)));
    if (frames <= 0) return;
    mixer_.Mix(lastMix_.data(), frames, listenerVolume_);
    if (device_) device_->Queue(lastMix_.data(), frames);
}

void AudioSystem::OnEndOfFrame() {
    // Comes before mixing, so a source disabled during this frame adds nothing to its mix.
    RefreshVoices();
    pendingFrames_ += engine_.time().unscaledDeltaTime * kSampleRate;
    // Only whole frames can be mixed, so the fraction is carried over. At 306.25 per tick, four
    // ticks give 306, 306, 306 and 307, and no time is lost.
    auto frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    if (device_) {
        const int queued = device_->queuedFrames();
        // The limit is 11025 frames. The queue is emptied, then this frame's mix is queued as
        // usual.
        if (queued > kMaxQueuedSeconds * kSampleRate) {
            device_->Clear();
        } else if (queued + frames < kLeadSeconds * kSampleRate) {
            // Tops the queue up to 2205 frames: with 1000 queued and 735 due, 1205 are mixed.
            // Voices advance by the larger number too, so the sound stays continuous.
            frames = static_cast<int>(kLeadSeconds * kSampleRate) - queued;
        }
    }
    MixFrames(frames);
}

}  // namespace vm
