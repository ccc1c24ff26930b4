/*
 * Tests coroutine sequences that a component starts and the engine resumes frame by frame: when
 * waits end, how a sequence is ended, and when its frame is freed. A test makes a component on an
 * owner object, hands a coroutine to StartSequence, steps the engine, then reads the trace,
 * counters or flags the coroutine wrote. StartSequence runs the body up to its first wait, so some
 * effects show before any step. A frame is freed when the body finishes, when it is stopped, or
 * when its owner is destroyed or deactivated.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"

namespace vm::test {
namespace {

// Counts coroutine frames torn down: a stopped sequence must free its locals.
struct FrameGuard {
    // Points at a local of the test, so the sequence has to end before the test body returns; a
    // frame freed later would write through a dead pointer.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Records the order of frame callbacks and sequence steps in one trace. Fixed steps are counted
// apart, so comparisons of the exact trace do not depend on how many physics steps a frame runs.
class Sequencer : public Component {
  public:
    std::vector<std::string> trace;
    int steps = 0;
    int fixedSteps = 0;
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void FixedUpdate() override { ++fixedSteps; }

    // Takes the awaiter by value so that the coroutine frame owns it for as long as the wait
    // lasts. The flag is written only after the wait resumes, so it stays false if the sequence is
    // stopped first.
    Sequence WaitThen(WaitAwaiter wait, bool* done) {
        co_await std::move(wait);
        *done = true;
    }
    // Has no end of its own: its guard goes only when something else destroys the frame. The count
    // rises once at the start and once for each resume.
    Sequence Ticker(int* destroyed) {
        FrameGuard guard{destroyed};
        for (;;) {
            ++steps;
            co_await NextFrame();
        }
    }
    // The name is a bare pointer kept across a wait, so it must outlive the frame; the callers
    // pass string literals.
    Sequence Child(int* destroyed, const char* name) {
        FrameGuard guard{destroyed};
        trace.push_back(std::string(name) + " begins");
        co_await NextFrame();
        trace.push_back(std::string(name) + " ends");
    }
    // Adds its own guard to those of its children, so a full run tears down three frames: two
    // children and the parent.
    Sequence Parent(int* destroyed) {
        FrameGuard guard{destroyed};
        trace.push_back("parent begins");
        co_await Child(destroyed, "first");
        trace.push_back("parent between");
        co_await Child(destroyed, "second");
        trace.push_back("parent ends");
    }
    // Holds a share of `load` in its frame and more in its condition, as a loading panel
    // watching a scene load does. The condition is named before the wait: the compiler
    // destroys a capturing lambda written inside a co_await twice (scripts/check_coroutines.sh).
    Sequence Watch(std::shared_ptr<int> load, bool* done) {
        const auto loaded = [load] { return *load == 1; };
        co_await WaitUntil(loaded);
        *done = *load == 1;
    }
    // Leaves its mark on the first resume, which places that resume among the frame's callbacks in
    // the trace.
    Sequence FixtureMarker() {
        co_await NextFrame();
        trace.push_back("sequence");
    }
};

class SequenceTest : public CoreTest {
  protected:
    // The engine owns the component; the pointer is no longer usable once the owner object is
    // destroyed.
    Sequencer* Make() { return engine->CreateGameObject("owner")->AddComponent<Sequencer>(); }
};

struct ScaleZeroCase {
    const char* name;
    // A factory rather than a ready awaiter: each test builds and consumes its own wait, inside
    // the test body, when the fixture's engine exists.
    std::function<WaitAwaiter()> wait;
    bool resumesWhilePaused;
    friend void PrintTo(const ScaleZeroCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceAtScaleZeroTest : public SequenceTest,
                                public ::testing::WithParamInterface<ScaleZeroCase> {};

TEST_P(SequenceAtScaleZeroTest, OnlyRealTimeWaitsRunWhilePaused) {
    Sequencer* s = Make();
    bool done = false;
    s->StartSequence(s->WaitThen(GetParam().wait(), &done));
    // The wait has already begun at scale 1 here, so this also covers a pause that falls in the
    // middle of a wait.
    Time::SetTimeScale(0);
    engine->StepFrames(90);  // 1.5 s of real time
    EXPECT_EQ(done, GetParam().resumesWhilePaused);
    EXPECT_EQ(s->fixedSteps, 0) << "no physics step runs at time scale 0";
    Time::SetTimeScale(1);
    // Another 1.5 s, now scaled too, is longer than the one-second waits and long enough for a
    // physics step.
    engine->StepFrames(90);
    EXPECT_TRUE(done) << "every wait ends once time runs again";
}

INSTANTIATE_TEST_SUITE_P(
    Sequence, SequenceAtScaleZeroTest,
    ::testing::Values(ScaleZeroCase{"Seconds", [] { return Seconds(1); }, false},
                      ScaleZeroCase{"RealSeconds", [] { return RealSeconds(1); }, true},
                      ScaleZeroCase{"NextFixedStep", [] { return NextFixedStep(); }, false},
                      ScaleZeroCase{"NextFrame", [] { return NextFrame(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, SecondsWaitsForTheFirstFrameAtOrPastItsTime) {
    Sequencer* s = Make();
    bool done = false;
    s->StartSequence(s->WaitThen(Seconds(0.5), &done));
    Time::SetTimeScale(0.5f);  // half speed: a scaled half second is a real second
    // At 60 frames a second and half speed a frame adds 1/120 s, so 59 frames make about 0.492 s,
    // just short of 0.5.
    engine->StepFrames(59);
    EXPECT_FALSE(done);
    // Frame 60 lands on 0.5 almost exactly, where rounding could tip it either way; frame 61 is
    // clearly past it.
    engine->StepFrames(2);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, ASequenceRunsToItsFirstWaitAtOnceAndResumesAfterUpdate) {
    Sequencer* s = Make();
    s->StartSequence(s->FixtureMarker());
    EXPECT_TRUE(s->trace.empty());
    engine->Step();
    const std::vector<std::string> want = {"Update", "sequence", "LateUpdate"};
    EXPECT_EQ(s->trace, want);
}

TEST_F(SequenceTest, StopSequenceEndsItBeforeItsNextStepAndFreesIt) {
    Sequencer* s = Make();
    int destroyed = 0;
    const SequenceHandle h = s->StartSequence(s->Ticker(&destroyed));
    ASSERT_TRUE(h);
    engine->StepFrames(3);
    // One step from the start itself plus one for each of the three frames.
    EXPECT_EQ(s->steps, 4);
    EXPECT_TRUE(engine->sequences().IsRunning(h));
    s->StopSequence(h);
    EXPECT_FALSE(engine->sequences().IsRunning(h));
    engine->StepFrames(3);
    EXPECT_EQ(s->steps, 4);
    // Counted after more frames, so a second teardown of the same frame would show as 2.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    Sequencer* s = Make();
    int destroyed = 0;
    const SequenceHandle h = s->StartSequence(s->Ticker(&destroyed));
    engine->Step();
    engine->Destroy(&s->gameObject());
    engine->Step();  // destroyed at the end of this frame
    EXPECT_FALSE(engine->sequences().IsRunning(h));
    EXPECT_EQ(destroyed, 1);
    engine->StepFrames(2);
    EXPECT_EQ(engine->sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, DeactivatingTheOwnerOrItsParentEndsItsSequencesForGood) {
    GameObject* parent = engine->CreateGameObject("parent");
    auto* s = engine->CreateGameObject("owner", &parent->transform())->AddComponent<Sequencer>();
    int destroyed = 0;
    s->StartSequence(s->Ticker(&destroyed));
    engine->Step();
    const int before = s->steps;
    parent->SetActive(false);
    // Checked without a step in between: deactivating the parent frees the frame at once.
    EXPECT_EQ(destroyed, 1);
    parent->SetActive(true);
    engine->StepFrames(3);
    EXPECT_EQ(s->steps, before) << "reactivation does not bring a sequence back";
}

TEST_F(SequenceTest, AnInactiveOwnerCannotStartASequence) {
    Sequencer* s = Make();
    s->gameObject().SetActive(false);
    int destroyed = 0;
    // The refused start returns an empty handle and the body never runs, so not even the step
    // before the first wait is counted.
    EXPECT_FALSE(s->StartSequence(s->Ticker(&destroyed)));
    EXPECT_EQ(s->steps, 0);
    EXPECT_FALSE(LogsWith({"inactive"}).empty());
}

TEST_F(SequenceTest, AnAwaitedSequenceRunsToItsEndInsideTheOuterOne) {
    Sequencer* s = Make();
    int destroyed = 0;
    const SequenceHandle h = s->StartSequence(s->Parent(&destroyed));
    engine->StepFrames(3);
    std::vector<std::string> seq;
    for (const std::string& t : s->trace) {
        // Drops the frame callbacks, leaving only what the coroutines wrote, in order.
        if (t != "Update" && t != "LateUpdate") seq.push_back(t);
    }
    const std::vector<std::string> want = {"parent begins",  "first begins",  "first ends",
                                           "parent between", "second begins", "second ends",
                                           "parent ends"};
    EXPECT_EQ(seq, want);
    EXPECT_FALSE(engine->sequences().IsRunning(h));
    EXPECT_EQ(destroyed, 3);
}

TEST_F(SequenceTest, StoppingAnOuterSequenceFreesTheInnerOneToo) {
    Sequencer* s = Make();
    int destroyed = 0;
    const SequenceHandle h = s->StartSequence(s->Parent(&destroyed));
    s->StopSequence(h);
    // No frame has run yet, so the first child is still at its wait and the second was never made.
    EXPECT_EQ(destroyed, 2) << "the parent and the child it was waiting in";
    engine->StepFrames(2);
    EXPECT_EQ(s->trace.back(), "LateUpdate");
    EXPECT_EQ(std::count(s->trace.begin(), s->trace.end(), "first ends"), 0);
}

class SelfStopper : public Component {
  public:
    SequenceHandle mine;
    int after = 0;
    bool started = false;
    // Stops itself while its own code is running. The body goes on to the next wait and is not
    // resumed from there, so the increment is never reached.
    Sequence StopMyself() {
        co_await NextFrame();
        StopSequence(mine);
        co_await NextFrame();
        ++after;
    }
    // Starts a sequence while the engine is resuming others; the new one sets its flag at once and
    // adds to the count on a later frame.
    Sequence Spawner() {
        co_await NextFrame();
        StartSequence(Flag());
    }
    Sequence Flag() {
        started = true;
        co_await NextFrame();
        ++after;
    }
};

TEST_F(SequenceTest, ASequenceMayStopItselfOrStartAnother) {
    auto* s = engine->CreateGameObject("owner")->AddComponent<SelfStopper>();
    // The handle is stored after the body has run to its first wait, which is early enough because
    // the body reads it only after that wait.
    s->mine = s->StartSequence(s->StopMyself());
    s->StartSequence(s->Spawner());
    engine->StepFrames(4);
    EXPECT_TRUE(s->started);
    EXPECT_EQ(s->after, 1) << "only the started one goes on";
    EXPECT_EQ(engine->sequences().runningCount(), 0u);
}

TEST_F(SequenceTest, WaitUntilResumesInTheFrameItsConditionHolds) {
    Sequencer* s = Make();
    bool ready = false;
    bool done = false;
    // The capturing lambda is made outside any coroutine body and travels inside the awaiter,
    // unlike the form that Watch warns about.
    s->StartSequence(s->WaitThen(WaitUntil([&] { return ready; }), &done));
    engine->StepFrames(5);
    EXPECT_FALSE(done);
    ready = true;
    engine->Step();
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, AWaitUntilConditionMayStopSequencesWhileTheyAreChecked) {
    Sequencer* s = Make();
    int destroyed = 0;
    bool done = false;
    SequenceHandle ticker;
    SequenceHandle waiter;
    // The condition stops its own sequence and a later one during the frame's check.
    waiter = s->StartSequence(s->WaitThen(WaitUntil([&] {
                                              s->StopSequence(waiter);
                                              s->StopSequence(ticker);
                                              return true;
                                          }),
                                          &done));
    ticker = s->StartSequence(s->Ticker(&destroyed));
    // This is 1, from the ticker's start. It stays 1 because the waiter's condition stops the
    // ticker before its first resume.
    const int stepsBefore = s->steps;
    engine->StepFrames(3);
    EXPECT_FALSE(done) << "a sequence stopped by a condition does not resume";
    EXPECT_EQ(s->steps, stepsBefore) << "nor does the one it stopped";
    EXPECT_EQ(destroyed, 1) << "the stopped frames are freed after the check";
    EXPECT_EQ(engine->sequences().runningCount(), 0u);
}

// A frame's by-value parameters and its condition's captures are shares like any other:
// held while the sequence waits, given back once when it ends, is stopped, or its owner goes.
TEST_F(SequenceTest, ASequenceHoldsItsParametersSharesUntilItEnds) {
    enum class End { Finishes, Stopped, OwnerDestroyed };
    // Each round makes a new owner and a new share, and ends with no sequence running, so the
    // rounds do not affect each other.
    for (End end : {End::Finishes, End::Stopped, End::OwnerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        Sequencer* s = Make();
        auto load = std::make_shared<int>(0);
        bool done = false;
        const SequenceHandle h = s->StartSequence(s->Watch(load, &done));
        engine->StepFrames(3);
        EXPECT_EQ(load.use_count(), 4) << "the caller, the frame, the condition and its wait";
        if (end == End::Finishes) *load = 1;
        if (end == End::Stopped) s->StopSequence(h);
        if (end == End::OwnerDestroyed) engine->DestroyImmediate(&s->gameObject());
        // Gives the condition a frame in which to see the new value, and lets ended frames go
        // before the shares are counted.
        engine->StepFrames(2);
        EXPECT_EQ(done, end == End::Finishes);
        EXPECT_EQ(load.use_count(), 1);
        EXPECT_EQ(engine->sequences().runningCount(), 0u);
    }
}

// A condition may end the owner itself (a scene switch does): its frame goes after the
// check, never while the condition runs.
TEST_F(SequenceTest, AConditionThatDestroysItsOwnerEndsTheSequenceSafely) {
    Sequencer* s = Make();
    auto load = std::make_shared<int>(0);
    bool done = false;
    GameObject* owner = &s->gameObject();
    s->StartSequence(s->WaitThen(WaitUntil([&, load] {
                                     // Clearing the pointer as it is passed on means a repeated
                                     // check could not destroy the owner twice.
                                     if (owner)
                                         engine->DestroyImmediate(std::exchange(owner, nullptr));
                                     // Reads a capture after the owner is gone, which works only
                                     // because the frame holding this lambda outlives the call. It
                                     // returns true, yet the sequence must not resume.
                                     return *load == 0;
                                 }),
                                 &done));
    engine->StepFrames(3);
    EXPECT_FALSE(done);
    EXPECT_EQ(load.use_count(), 1);
    EXPECT_EQ(engine->sequences().runningCount(), 0u);
}

}  // namespace
}  // namespace vm::test
