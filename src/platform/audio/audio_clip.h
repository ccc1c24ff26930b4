#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vm {

namespace detail {
class ClipStream;
}

/// A synthesised sound: mono 16-bit samples at the mixer's rate, shared by every
/// source that plays it. Its length is known from the recipe at once; the samples
/// may arrive later (rendered on the audio worker), and until then it is silent.
/// Short clips keep their samples in memory; long ones (music, ambience) are read
/// from their cache file in blocks as they play.
class AudioClip {
  public:
    /// A clip whose samples are here already (each in -1..1).
    AudioClip(std::string name, int sampleRate, const std::vector<float>& samples);
    /// A clip of `frames` samples that are still to come (Fill or Stream).
    AudioClip(std::string name, int sampleRate, long long frames);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    long long frames() const { return frames_; }
    /// Seconds.
    float length() const { return static_cast<float>(frames_) / static_cast<float>(sampleRate_); }
    /// The samples have arrived.
    bool ready() const { return ready_.load(std::memory_order_acquire); }

    /// Adds `count` samples from frame `from` on, times `gain`, to `out`; adds nothing
    /// while the clip is not ready.
    void MixInto(long long from, int count, float gain, float* out) const;
    /// Every sample as a float in -1..1; empty while the clip is not ready.
    std::vector<float> Samples() const;
    /// The largest absolute sample (0 while not ready).
    float Peak() const;

    /// Makes a waiting clip ready as silence: it plays its length and is heard as nothing.
    void MarkSilent();
    /// Gives a waiting clip its samples, held in memory.
    void Fill(std::vector<int16_t> pcm);
    /// Gives a waiting clip its samples, read from `file` (frames() samples of 16 bits
    /// from byte `offset` on) while it plays.
    void Stream(const std::filesystem::path& file, long long offset);

  private:
    std::string name_;
    int sampleRate_;
    long long frames_;
    std::atomic<bool> ready_{false};
    std::vector<int16_t> pcm_;
    std::unique_ptr<detail::ClipStream> stream_;
};

/// A float sample in -1..1 as 16 bits, and back.
int16_t ToPcm16(float sample);
constexpr float FromPcm16(int16_t sample) {
    return static_cast<float>(sample) * (1.0f / 32767.0f);
}

}  // namespace vm
