/*
 * Plays a clip out of a file of 16-bit samples without holding it whole. MixInto cuts a request at
 * block borders and has LoadBlock bring in the block for each piece; a block stays in memory until
 * another is needed. One lock covers the file position and the block together.
 */
#include "platform/audio/detail/clip_stream.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"

namespace vm::detail {

ClipStream::ClipStream(const std::filesystem::path& file, long long offset, long long frames)
    : file_(file, std::ios::binary), offset_(offset), frames_(frames) {}

bool ClipStream::LoadBlock(long long block) {
    if (loaded_ == block) return true;
    // Forgotten before the buffer is touched, so a failed read cannot pass for a loaded block
    // later.
    loaded_ = -1;
    const long long first = block * kBlockFrames;
    const long long count = std::min(kBlockFrames, frames_ - first);
    if (count <= 0 || !file_) return false;
    block_.resize(static_cast<size_t>(count));
    file_.clear();
    file_.seekg(offset_ + first * 2);
    file_.read(reinterpret_cast<char*>(block_.data()), count * 2);
    if (file_.gcount() != count * 2) return false;
    loaded_ = block;
    return true;
}

void ClipStream::MixInto(long long from, int count, float gain, float* out) {
    const std::lock_guard lock(mutex_);
    while (count > 0 && from < frames_) {
        const long long block = from / kBlockFrames;
        const long long inBlock = from - block * kBlockFrames;
        // From frame 16000, a request for 1000 samples takes 384 from block 0 and 616 from block
        // 1.
        const int run =
            static_cast<int>(std::min<long long>({count, kBlockFrames - inBlock, frames_ - from}));
        if (LoadBlock(block)) {
            const int16_t* src = block_.data() + inBlock;
            for (int i = 0; i < run; ++i) out[i] += FromPcm16(src[i]) * gain;
        }
        out += run;
        from += run;
        count -= run;
    }
}

}  // namespace vm::detail
