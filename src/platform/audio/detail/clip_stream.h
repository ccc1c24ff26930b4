#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace vm::detail {

/// 16-bit samples read from a file one block at a time, so a long track costs a
/// block of memory rather than its whole length.
class ClipStream {
  public:
    static constexpr long long kBlockFrames = 16384;

    ClipStream(const std::filesystem::path& file, long long offset, long long frames);
    /// Adds `count` samples from frame `from` on, times `gain`, to `out`. A read that
    /// fails (the file went away) adds silence.
    void MixInto(long long from, int count, float gain, float* out);

  private:
    bool LoadBlock(long long block);

    std::mutex mutex_;  // the mixer and an export may read at once
    std::ifstream file_;
    long long offset_, frames_;
    long long loaded_ = -1;  // the block in `block_`
    std::vector<int16_t> block_;
};

}  // namespace vm::detail
