#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Door::Open() {
//       co_await Seconds(0.5f);          // scaled time
//       co_await NextFrame();
//       co_await WaitUntil([this] { return ready; });
//       co_await Blink();                // another Sequence runs to its end first
//   }
//   StartSequence(Open());
//
// A sequence may capture `this` of its owner: it never outlives it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace vm {

class Sequence;
struct SequenceEntry;

/// Names a running sequence for StopSequence; reads as finished once it ends.
struct SequenceHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

enum class SequenceWait { None, NextFrame, NextFixedStep, Seconds, RealSeconds, Until };

class Sequence {
  public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the sequence that awaits this one
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

  private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
/// Records what the running sequence waits for; implemented by the scheduler.
void SuspendCurrentSequence(std::coroutine_handle<> leaf, SequenceWait wait, double seconds,
                            std::function<bool()> until);
}  // namespace detail

struct WaitAwaiter {
    SequenceWait wait;
    double seconds = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SuspendCurrentSequence(h, wait, seconds, std::move(until));
    }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time (stands still at time scale 0).
inline WaitAwaiter Seconds(double seconds) {
    return {SequenceWait::Seconds, seconds, {}};
}
/// Waits `seconds` of real time, whatever the time scale.
inline WaitAwaiter RealSeconds(double seconds) {
    return {SequenceWait::RealSeconds, seconds, {}};
}
/// Resumes in the sequence phase of the next frame.
inline WaitAwaiter NextFrame() {
    return {SequenceWait::NextFrame, 0, {}};
}
/// Resumes in the next physics step (none run at time scale 0).
inline WaitAwaiter NextFixedStep() {
    return {SequenceWait::NextFixedStep, 0, {}};
}
/// Resumes in the first frame in which `predicate` holds, checked once a frame.
inline WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {SequenceWait::Until, 0, std::move(predicate)};
}

}  // namespace vm
