#pragma once
#include <string>
#include <vector>

namespace vm {

/// A synthesised sound: mono samples in -1..1 at the mixer's rate. Immutable once
/// made; shared by every source that plays it.
class AudioClip {
  public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples)
        : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    long long frames() const { return static_cast<long long>(samples_.size()); }
    /// Seconds.
    float length() const {
        return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
    }
    /// The largest absolute sample.
    float Peak() const;

  private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace vm
