#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/clip_cache.h"
#include "platform/audio/sound_recipe.h"

namespace vm {
class AudioClip;
}

namespace vm::detail {

/// A clip waiting for its samples and what it is made from.
struct ClipJob {
    std::shared_ptr<AudioClip> clip;
    SoundRecipe recipe;
    uint64_t key = 0;
};

/// Gives the job's clip its samples: from the cache when it holds this recipe's
/// render, otherwise synthesised and then cached. Long clips are streamed from
/// their cache file; the rest are kept in memory.
void MakeClip(const ClipJob& job, const ClipCache& cache);

/// Makes clips on a thread of its own, in the order they were asked for, so the
/// game never waits for a synthesiser. Jobs still queued when it goes are dropped.
/// A browser page has no threads: there each clip is made as it is asked for.
class ClipWorker {
  public:
    explicit ClipWorker(ClipCache cache);
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    void Enqueue(ClipJob job);

  private:
    void Run();

    ClipCache cache_;
#ifndef __EMSCRIPTEN__
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<ClipJob> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
#endif
};

}  // namespace vm::detail
