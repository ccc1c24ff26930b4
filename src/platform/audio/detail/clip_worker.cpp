/*
 * Turns queued jobs into clips that have samples. Enqueue hands a job to the worker thread, whose
 * Run takes the oldest one and passes it to MakeClip; that tries the cache first and renders on a
 * miss. The queue and the stop flag are shared under one mutex, with a condition variable to wake
 * the thread. Under Emscripten, Enqueue calls MakeClip directly.
 */
#include "platform/audio/detail/clip_worker.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synthesizer.h"

namespace vm::detail {
namespace {

// Clips longer than this are read from disk as they play rather than held.
constexpr double kStreamSeconds = 5;

std::vector<int16_t> Render(const ClipJob& job) {
    std::vector<float> samples;
    std::string error;  // the notes were checked when the clip was asked for
    Synthesizer(job.clip->sampleRate()).Render(job.recipe, samples, error);
    // The clip's own frame count settles the length, because the cache is later asked for exactly
    // that many.
    samples.resize(static_cast<size_t>(job.clip->frames()), 0.0f);
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm16);
    return pcm;
}

}  // namespace

void MakeClip(const ClipJob& job, const ClipCache& cache) {
    AudioClip& clip = *job.clip;
    // At 44100 Hz this means more than 220500 frames. Without a cache folder there is no file to
    // stream from, so even a long clip is held in memory.
    const bool stream = cache.enabled() && clip.frames() > kStreamSeconds * clip.sampleRate();
    const std::string& name = clip.name();
    if (stream) {
        if (auto offset = cache.Check(name, job.key, clip.frames())) {
            clip.Stream(cache.FileOf(name), *offset);
            return;
        }
    } else if (auto pcm = cache.Load(name, job.key, clip.frames())) {
        clip.Fill(std::move(*pcm));
        return;
    }
    std::vector<int16_t> pcm = Render(job);
    // A folder that cannot be written only costs the cache; the clip stays in memory.
    if (cache.Store(name, job.key, pcm) && stream) {
        clip.Stream(cache.FileOf(name), ClipCache::kHeaderBytes);
    } else {
        clip.Fill(std::move(pcm));
    }
}

#ifdef __EMSCRIPTEN__
ClipWorker::ClipWorker(ClipCache cache) : cache_(std::move(cache)) {}

ClipWorker::~ClipWorker() = default;

void ClipWorker::Enqueue(ClipJob job) {
    MakeClip(job, cache_);
}

void ClipWorker::Run() {}
#else
ClipWorker::ClipWorker(ClipCache cache) : cache_(std::move(cache)), thread_([this] { Run(); }) {}

ClipWorker::~ClipWorker() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so Run cannot miss it between testing its condition and going to
        // sleep.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Waits for a job that is already being made, since it still uses the cache member.
    thread_.join();
}

void ClipWorker::Enqueue(ClipJob job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void ClipWorker::Run() {
    for (;;) {
        ClipJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so Enqueue does not wait while a clip renders.
        MakeClip(job, cache_);
    }
}
#endif

}  // namespace vm::detail
