#include "platform/audio/audio_clip.h"

#include <cmath>

namespace vm {

float AudioClip::Peak() const {
    float peak = 0;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace vm
