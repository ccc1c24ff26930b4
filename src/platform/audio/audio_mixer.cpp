/*
 * Keeps a list of voices and sums them into one buffer. Start adds a voice and returns its id, Mix
 * moves each ready voice forward and drops finished ones, and the Stop calls remove voices early.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"

namespace vm {

uint64_t AudioMixer::Start(std::shared_ptr<const AudioClip> clip, Handle source, bool loop,
                           bool oneShot, float scale) {
    Voice v;
    // Ids count up from 1, so callers can use 0 for no voice.
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.source = source;
    v.loop = loop;
    v.oneShot = oneShot;
    v.scale = scale;
    v.gain = scale;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioMixer::Stop(uint64_t id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopSource(Handle source) {
    std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

// The pointer is good only until voices_ next changes, so callers keep the id and search again.
AudioMixer::Voice* AudioMixer::Find(uint64_t id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void AudioMixer::Mix(float* out, int frames, float master) {
    std::fill(out, out + frames, 0.0f);
    for (Voice& v : voices_) {
        // A clip still being made holds its voice at the start: it plays once ready.
        if (!v.clip->ready()) continue;
        const long long length = v.clip->frames();
        if (length == 0) {
            v.position = 0;
            continue;
        }
        const float gain = v.gain * master;
        int written = 0;
        // Each pass runs to the buffer's or the clip's end. A looping 100-frame clip at position
        // 90 fills 256 frames with runs of 10, 100, 100 and 46, and stops at position 46.
        while (written < frames && v.position < length) {
            const int run =
                static_cast<int>(std::min<long long>(frames - written, length - v.position));
            // A muted voice skips the mixing but still advances, so it returns at the right place.
            if (gain != 0) v.clip->MixInto(v.position, run, gain, out + written);
            written += run;
            v.position += run;
            if (v.position >= length && v.loop) v.position = 0;
        }
    }
    std::erase_if(voices_,
                  [](const Voice& v) { return !v.loop && v.position >= v.clip->frames(); });
    // Many overlapping sounds could exceed full scale: clip rather than wrap.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace vm
