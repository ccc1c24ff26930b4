#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace vm {

class AudioClip;

/// Sums the playing voices into a mono buffer. Playback advances only through Mix,
/// so a silent device that mixes by game frames keeps the same time as a real one.
class AudioMixer {
  public:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const AudioClip> clip;
        long long position = 0;  // frames into the clip
        float gain = 1;          // the source's volume times the one-shot's scale
        float scale = 1;         // a one-shot's own volume scale
        bool loop = false;
        bool oneShot = false;
        Handle source{};  // the AudioSource that started it; empty for none
    };

    uint64_t Start(std::shared_ptr<const AudioClip> clip, Handle source, bool loop, bool oneShot,
                   float scale);
    void Stop(uint64_t id);
    void StopSource(Handle source);
    void StopAll() { voices_.clear(); }
    Voice* Find(uint64_t id);
    std::vector<Voice>& voices() { return voices_; }

    /// Adds `frames` samples of every voice, times `master`, into `out` (which it
    /// first clears), and advances them; ended voices that do not loop are removed.
    void Mix(float* out, int frames, float master);

  private:
    std::vector<Voice> voices_;
    uint64_t nextId_ = 1;
};

}  // namespace vm
