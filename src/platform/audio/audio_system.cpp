#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/detail/sdl_audio_device.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/synthesizer.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

constexpr const char* kFolder = "Audio";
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

AudioSystem::~AudioSystem() = default;

bool AudioSystem::HasClip(std::string_view name) const {
    if (name.empty() || name.find('/') != std::string_view::npos) return false;
    return engine_.resources().Exists(RecipePath(name));
}

std::shared_ptr<const AudioClip> AudioSystem::GetClip(std::string_view name, std::string* error) {
    const std::string key(name);
    auto it = clips_.find(key);
    if (it == clips_.end()) {
        Cached entry;
        const std::string path = RecipePath(name);
        const std::string file = engine_.resources().Locate(path).file.generic_string();
        std::string problem;
        std::shared_ptr<const nlohmann::json> json;
        if (name.empty() || name.find('/') != std::string_view::npos) {
            problem = Concat("expected a plain clip name, got \"", name, "\"");
        } else {
            json = engine_.resources().LoadJson(path, &problem);
        }
        if (json) {
            std::vector<float> samples;
            if (auto recipe = SoundRecipe::Parse(*json, problem);
                recipe && Synthesizer(kSampleRate).Render(*recipe, samples, problem)) {
                entry.clip = std::make_shared<AudioClip>(key, kSampleRate, std::move(samples));
            }
        }
        if (!entry.clip) {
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
        const std::string name = path.substr(prefix.size());
        if (name.find('/') == std::string::npos)
            names.push_back(name);  // sub-folders hold no clips
    }
    return names;
}

void AudioSystem::SynthesizeAll() {
    for (const std::string& name : ClipNames()) GetClip(name);
}

bool AudioSystem::OpenDevice(std::string* error) {
    if (device_) return true;
    SynthesizeAll();
    auto device = std::make_unique<detail::SdlAudioDevice>();
    std::string problem;
    if (!device->Open(kSampleRate, &problem)) {
        Log::Warning(Concat("no audio device, the game runs silently: ", problem));
        if (error) *error = problem;
        return false;
    }
    device_ = std::move(device);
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

uint64_t AudioSystem::Play(std::shared_ptr<const AudioClip> clip, Handle source,
                           std::string_view sourceName, bool loop, bool oneShot, float scale) {
    engine_.journal().sounds.push_back(
        {clip->name(), std::string(sourceName), engine_.time().frameCount});
    return mixer_.Start(std::move(clip), source, loop, oneShot, scale);
}

void AudioSystem::RefreshVoices() {
    // Sources own their voices: volume and loop changes apply at once, and a voice
    // whose source is gone or disabled stops.
    std::erase_if(mixer_.voices(), [](AudioMixer::Voice& v) {
        if (!v.source) return false;
        auto* source = dynamic_cast<AudioSource*>(ResolveHandle(v.source));
        if (!source || !source->isActiveAndEnabled()) return true;
        v.gain = std::clamp(source->volume, 0.0f, 1.0f) * v.scale;
        if (!v.oneShot) v.loop = source->loop;
        return false;
    });
}

void AudioSystem::MixFrames(int frames) {
    lastMix_.resize(static_cast<size_t>(std::max(frames, 0)));
    if (frames <= 0) return;
    mixer_.Mix(lastMix_.data(), frames, listenerVolume_);
    if (device_) device_->Queue(lastMix_.data(), frames);
}

void AudioSystem::OnEndOfFrame() {
    RefreshVoices();
    pendingFrames_ += engine_.time().unscaledDeltaTime * kSampleRate;
    auto frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    if (device_) {
        const int queued = device_->queuedFrames();
        if (queued > kMaxQueuedSeconds * kSampleRate) {
            device_->Clear();
        } else if (queued + frames < kLeadSeconds * kSampleRate) {
            frames = static_cast<int>(kLeadSeconds * kSampleRate) - queued;
        }
    }
    MixFrames(frames);
}

}  // namespace vm
