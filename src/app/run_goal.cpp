/*
 * Ends a run by polling: KeepGoing stores either the level's outcome or the time-out, and ExitCode
 * later weighs those two fields against the expected outcome.
 */
#include "app/run_goal.h"

#include <algorithm>
#include <cstdio>

#include "app/state_report.h"
#include "platform/core/engine.h"

namespace vm::app {

bool RunGoal::KeepGoing(Engine& engine) {
    // The outcome comes before the clock, so a level that ends just as the limit passes still
    // counts as ended.
    if (auto outcome = LevelOutcome(engine)) {
        outcome_ = *outcome;
        return false;
    }
    const double elapsed = std::max(engine.time().time, engine.time().unscaledTime);
    if (limit_ > 0 && elapsed >= limit_) {
        timedOut_ = true;
        return false;
    }
    return true;
}

double RunGoal::LimitOf(const AppOptions& o) {
    if (o.maxSeconds > 0) return o.maxSeconds;
    return o.headless && !o.expect.empty() ? kDefaultHeadlessLimit : 0;
}

int RunGoal::ExitCode() const {
    // Without an expected outcome even a timed-out run returns 0.
    if (options_.expect.empty() || outcome_ == options_.expect) return 0;
    if (timedOut_) {
        std::fprintf(stderr, "vassenmoor: expected %s, but the level had not ended after %.1f s\n",
                     options_.expect.c_str(), limit_);
    } else {
        std::fprintf(stderr, "vassenmoor: expected %s, but the run ended with %s\n",
                     options_.expect.c_str(), outcome_.empty() ? "no result" : outcome_.c_str());
    }
    return 1;
}

}  // namespace vm::app
