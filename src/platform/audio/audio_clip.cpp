/*
 * Holds a clip's samples and mixes them on request. A clip gets its length at construction, then
 * one of Fill, Stream or MarkSilent supplies the sound and sets the ready flag last. MixInto tests
 * that flag before touching any samples, and Samples and Peak both read through it.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/detail/clip_stream.h"

namespace vm {

int16_t ToPcm16(float sample) {
    // Scaling by 32767 keeps the range symmetric: 0.5 gives 16384, and -2 clamps to -1 and gives
    // -32767.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& samples)
    : AudioClip(std::move(name), sampleRate, static_cast<long long>(samples.size())) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
    Fill(std::move(pcm));
}

AudioClip::AudioClip(std::string name, int sampleRate, long long frames)
    : name_(std::move(name)), sampleRate_(sampleRate), frames_(frames) {}

AudioClip::~AudioClip() = default;

void AudioClip::Fill(std::vector<int16_t> pcm) {
    // Short input is padded with zeros and long input cut, so MixInto can bound its reads by
    // frames_ alone.
    pcm.resize(static_cast<size_t>(frames_));
    pcm_ = std::move(pcm);
    // The release store pairs with the acquire in ready(): a thread that sees true also sees pcm_.
    ready_.store(true, std::memory_order_release);
}

void AudioClip::MarkSilent() {
    ready_.store(true, std::memory_order_release);
}

void AudioClip::Stream(const std::filesystem::path& file, long long offset) {
    stream_ = std::make_unique<detail::ClipStream>(file, offset, frames_);
    ready_.store(true, std::memory_order_release);
}

void AudioClip::MixInto(long long from, int count, float gain, float* out) const {
    if (!ready() || from < 0) return;
    if (stream_) {
        stream_->MixInto(from, count, gain, out);
        return;
    }
    if (pcm_.empty()) return;  // silent
    // Cuts the run at the clip's end: with 1000 frames, from 900 and count 256 mix 100.
    const auto run = static_cast<int>(std::clamp<long long>(frames_ - from, 0, count));
    const int16_t* src = pcm_.data() + from;
    for (int i = 0; i < run; ++i) out[i] += FromPcm16(src[i]) * gain;
}

std::vector<float> AudioClip::Samples() const {
    if (!ready()) return {};
    std::vector<float> out(static_cast<size_t>(frames_), 0.0f);
    constexpr long long kRun = 1 << 16;
    for (long long from = 0; from < frames_; from += kRun)
        MixInto(from, static_cast<int>(std::min(kRun, frames_ - from)), 1, out.data() + from);
    return out;
}

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : Samples()) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace vm
