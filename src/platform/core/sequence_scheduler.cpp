/*
 * Runs a coroutine to its first wait as soon as it is started, then resumes it from a frame pass
 * or a fixed-step pass once its recorded wait is due. A wait travels from the awaiter through
 * SuspendCurrentSequence into the entry that current_ points at, which Resume sets around each
 * resume. Stopping only sets a flag; the coroutine frame is destroyed later in Compact.
 */
#include "platform/core/sequence_scheduler.h"

#include "platform/core/assert.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace vm {

namespace detail {
void SuspendCurrentSequence(std::coroutine_handle<> leaf, SequenceWait wait, double seconds,
                            std::function<bool()> until) {
    Engine::Current().sequences().Suspend(leaf, wait, seconds, std::move(until));
}
}  // namespace detail

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

SequenceHandle SequenceScheduler::Start(const Object& owner, Sequence sequence) {
    if (!sequence.valid()) return {};
    auto entry = std::make_unique<SequenceEntry>();
    // The first id is 1, which leaves 0 to mean "no sequence".
    entry->id = ++nextId_;
    entry->owner = owner.handle();
    entry->root = sequence.release();
    entry->leaf = entry->root;
    // The entry sits on the heap, so this reference survives when the sequence starts others and
    // entries_ grows.
    SequenceEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    Resume(ref);  // runs to its first wait right away
    // Copied before Compact, which may free the entry.
    const SequenceHandle handle{ref.id};
    if (ref.stopped && CanCompact()) Compact();
    return handle;
}

void SequenceScheduler::Resume(SequenceEntry& entry) {
    // A running sequence may start another. Restoring the outer entry afterwards makes its later
    // waits land in its own record.
    SequenceEntry* outer = current_;
    current_ = &entry;
    entry.running = true;
    // If this is still None after the resume, the sequence suspended without recording a wait.
    entry.wait = SequenceWait::None;
    // When a nested sequence ends, control passes straight to the one awaiting it within this
    // call, so the root may be done on return.
    entry.leaf.resume();
    entry.running = false;
    current_ = outer;
    if (entry.root.done()) {
        std::exception_ptr error = entry.root.promise().error;
        entry.stopped = true;
        if (error) std::rethrow_exception(error);
    } else if (entry.wait == SequenceWait::None) {
        // Suspended on a foreign awaitable: treat it as a wait for the next frame.
        entry.wait = SequenceWait::NextFrame;
        entry.issuedFrame = time_.frameCount;
    }
}

void SequenceScheduler::Suspend(std::coroutine_handle<> leaf, SequenceWait wait, double seconds,
                                std::function<bool()> until) {
    VM_ASSERT(current_, "a sequence wait was awaited outside a running sequence");
    SequenceEntry& e = *current_;
    // The wait may come from a nested sequence; the next resume must enter there, not at the root.
    e.leaf = leaf;
    e.wait = wait;
    e.issuedFrame = time_.frameCount;
    e.issuedFixedStep = time_.fixedStepCount;
    e.until = std::move(until);
    // One field serves both clocks, and IsDue picks the clock by the wait kind: Seconds(0.5)
    // issued at time 2.0 wakes at 2.5.
    if (wait == SequenceWait::Seconds) e.wakeTime = time_.time + seconds;
    if (wait == SequenceWait::RealSeconds) e.wakeTime = time_.unscaledTime + seconds;
}

bool SequenceScheduler::IsDue(const SequenceEntry& e, bool fixedPhase) const {
    if (e.stopped || e.running) return false;
    if (fixedPhase)
        return e.wait == SequenceWait::NextFixedStep && time_.fixedStepCount > e.issuedFixedStep;
    // A wait issued in frame 10 is due in frame 11 at the earliest, even Seconds(0), so one pass
    // does not resume the same sequence twice.
    if (time_.frameCount <= e.issuedFrame) return false;
    switch (e.wait) {
        case SequenceWait::NextFrame:
            return true;
        case SequenceWait::Seconds:
            // The small tolerance absorbs rounding in the summed clock, which could otherwise cost
            // a frame.
            return time_.time >= e.wakeTime - 1e-9;
        case SequenceWait::RealSeconds:
            return time_.unscaledTime >= e.wakeTime - 1e-9;
        case SequenceWait::Until:
            // An empty predicate counts as true; calling it would throw.
            return !e.until || e.until();
        default:
            return false;
    }
}

void SequenceScheduler::RunFrameWaits() {
    // Wait-until conditions are game code too: nothing may be freed under this loop.
    ++iterating_;
    // Walks by index and rereads the size, because a resumed sequence may append entries and so
    // invalidate iterators.
    for (size_t i = 0; i < entries_.size(); ++i) {
        SequenceEntry& e = *entries_[i];
        if (e.stopped) continue;
        if (!ResolveHandle(e.owner)) {
            e.stopped = true;
            continue;
        }
        if (IsDue(e, false) && !e.stopped) Resume(e);  // the condition may have stopped it
    }
    --iterating_;
    if (CanCompact()) Compact();
}

void SequenceScheduler::RunFixedWaits() {
    ++iterating_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        SequenceEntry& e = *entries_[i];
        // A sequence whose owner is gone is skipped here and flagged by the next frame pass.
        if (!e.stopped && ResolveHandle(e.owner) && IsDue(e, true)) Resume(e);
    }
    --iterating_;
    if (CanCompact()) Compact();
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id) e->stopped = true;
    }
    if (CanCompact()) Compact();
}

void SequenceScheduler::StopOwnedBy(Handle owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) e->stopped = true;
    }
    if (CanCompact()) Compact();
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    for (const auto& e : entries_) {
        if (e->id == handle.id) return !e->stopped;
    }
    return false;
}

size_t SequenceScheduler::runningCount() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e->stopped ? 0 : 1;
    return n;
}

void SequenceScheduler::Compact() {
    // Frames of a running sequence (or of one that an outer resume is inside) must
    // not be destroyed under it; they go at the next compaction.
    std::vector<std::unique_ptr<SequenceEntry>> dead;
    std::erase_if(entries_, [&](std::unique_ptr<SequenceEntry>& e) {
        if (!e->stopped || e->running) return false;
        // Moved out first, so that destructors run by destroy() find entries_ already consistent
        // if they call back in.
        dead.push_back(std::move(e));
        return true;
    });
    // Destroying the root is enough: nested sequences are objects within its frame and destroy
    // their own.
    for (auto& e : dead) e->root.destroy();
}

void SequenceScheduler::Clear() {
    for (auto& e : entries_) e->stopped = true;
    Compact();
}

}  // namespace vm
