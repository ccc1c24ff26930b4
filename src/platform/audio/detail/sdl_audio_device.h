#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace vm::detail {

/// A mono float output on SDL, fed by queueing each frame's mix.
class SdlAudioDevice {
  public:
    ~SdlAudioDevice();
    bool Open(int sampleRate, std::string* error);
    void Queue(const float* samples, int frames);
    /// Frames waiting to be played.
    int queuedFrames() const;
    void Clear();

  private:
    uint32_t id_ = 0;
    bool initialised_ = false;
};

}  // namespace vm::detail
