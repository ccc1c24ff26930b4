#include "app/run_goal.h"

#include <cstdio>

#include "app/state_report.h"
#include "platform/core/engine.h"

namespace vm::app {

bool RunGoal::KeepGoing(Engine& engine) {
    if (auto outcome = LevelOutcome(engine)) {
        outcome_ = *outcome;
        return false;
    }
    if (options_.maxSeconds > 0 && engine.time().time >= options_.maxSeconds) {
        timedOut_ = true;
        return false;
    }
    return true;
}

int RunGoal::ExitCode() const {
    if (options_.expect.empty() || outcome_ == options_.expect) return 0;
    if (timedOut_) {
        std::fprintf(stderr, "vassenmoor: expected %s, but the level had not ended after %.1f s\n",
                     options_.expect.c_str(), options_.maxSeconds);
    } else {
        std::fprintf(stderr, "vassenmoor: expected %s, but the run ended with %s\n",
                     options_.expect.c_str(), outcome_.empty() ? "no result" : outcome_.c_str());
    }
    return 1;
}

}  // namespace vm::app
