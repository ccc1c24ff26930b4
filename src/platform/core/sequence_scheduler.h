#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace vm {

struct TimeState;

struct SequenceEntry {
    uint64_t id = 0;
    Handle owner;
    std::coroutine_handle<Sequence::promise_type> root;
    std::coroutine_handle<> leaf;  // the innermost sequence, which waits
    SequenceWait wait = SequenceWait::None;
    double wakeTime = 0;
    int64_t issuedFrame = 0;
    int64_t issuedFixedStep = 0;
    std::function<bool()> until;
    bool stopped = false;
    bool running = false;
};

/// Runs the timed sequences of one engine at the points of the frame loop.
class SequenceScheduler {
  public:
    explicit SequenceScheduler(const TimeState& time) : time_(time) {}
    ~SequenceScheduler();

    SequenceHandle Start(const Object& owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopOwnedBy(Handle owner);
    bool IsRunning(SequenceHandle handle) const;
    size_t runningCount() const;

    /// Frame phase: next-frame, seconds, real-seconds and wait-until sequences.
    void RunFrameWaits();
    /// Fixed phase: next-fixed-step sequences.
    void RunFixedWaits();
    /// Ends every sequence (engine teardown).
    void Clear();

    /// Called by the awaiters of the sequence that is running now.
    void Suspend(std::coroutine_handle<> leaf, SequenceWait wait, double seconds,
                 std::function<bool()> until);

  private:
    void Resume(SequenceEntry& entry);
    bool IsDue(const SequenceEntry& entry, bool fixedPhase) const;
    void Compact();

    const TimeState& time_;
    std::vector<std::unique_ptr<SequenceEntry>> entries_;
    /// Entries are freed only when no sequence runs and no loop walks them.
    bool CanCompact() const { return !current_ && iterating_ == 0; }

    SequenceEntry* current_ = nullptr;
    int iterating_ = 0;
    uint64_t nextId_ = 0;
};

}  // namespace vm
