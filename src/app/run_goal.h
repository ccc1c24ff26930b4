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
class RunGoal {
  public:
    explicit RunGoal(const AppOptions& o) : options_(o) {}

    /// Whether this run stops on its own: true with `--expect` or `--max-seconds`.
    bool StopsOnOutcome() const { return !options_.expect.empty() || options_.maxSeconds > 0; }
    /// False once the level has ended or the time is up.
    bool KeepGoing(Engine& engine);
    /// 0 unless an expected outcome did not happen (then 1, with a message).
    int ExitCode() const;

  private:
    const AppOptions& options_;
    std::string outcome_;
    bool timedOut_ = false;
};

}  // namespace vm::app
