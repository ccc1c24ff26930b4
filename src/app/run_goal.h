#pragma once
#include <string>

#include "app/app_options.h"

namespace vm {
class Engine;
}

namespace vm::app {

/// Decides when a run is over. A person at the window plays until they quit; a
/// run told what to expect (`--expect`, `--max-seconds`) stops at the level's
/// outcome or at the time limit and turns the result into the exit code.
///
/// The limit counts game time, and real time too: a pause, win or help screen
/// stops game time, and a run waiting behind one must still end. A headless run
/// that expects an outcome and names no limit gets `kDefaultHeadlessLimit`.
class RunGoal {
  public:
    static constexpr double kDefaultHeadlessLimit = 600;

    explicit RunGoal(const AppOptions& o) : options_(o), limit_(LimitOf(o)) {}

    /// Whether this run stops on its own: true with `--expect` or `--max-seconds`.
    bool StopsOnOutcome() const { return !options_.expect.empty() || options_.maxSeconds > 0; }
    /// False once the level has ended or the time is up.
    bool KeepGoing(Engine& engine);
    /// 0 unless an expected outcome did not happen (then 1, with a message).
    int ExitCode() const;
    /// Seconds after which the run stops; 0 for none.
    double limit() const { return limit_; }

  private:
    static double LimitOf(const AppOptions& o);

    const AppOptions& options_;
    double limit_ = 0;
    std::string outcome_;
    bool timedOut_ = false;
};

}  // namespace vm::app
