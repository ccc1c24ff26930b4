/*
 * Checks the animator's state machine from the outside: a controller comes from inline JSON or a
 * fixture file, an animator runs it, and the engine is stepped a frame at a time. The first step
 * only enters the starting state, so tests take that step before setting parameters, then step
 * again and read the state name, triggers, times or hook trace. The trace and the engine belong to
 * the AnimTest fixture and are shared by all animators in one test. Frames last 1/64 s, which is
 * what the expected update counts are worked out from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "platform/anim/animation_system.h"
#include "platform/core/text.h"
#include "platform/core/time.h"
#include "platform/scene/template_library.h"

namespace vm::test {
namespace {

// ------------------------------------------------------------------ conditions

struct ConditionCase {
    const char* label;
    const char* parameter;  // the declaration
    const char* condition;  // mode and value
    // Runs between the first and second step, so its effect is judged by a single update.
    std::function<void(Animator&)> act;
    bool fires;
};

// Pastes the two fragments into a controller with one transition. The parameter is a whole JSON
// object and must be named p; the condition is only the inside of one, so BoolTrue ends up as
// {"parameter": "p", "mode": "true"}.
std::string OneTransition(const ConditionCase& c) {
    return Concat(R"({"parameters": [)", c.parameter, R"(],
        "states": [{"name": "From", "length": 1}, {"name": "To", "length": 1}],
        "transitions": [{"from": "From", "to": "To", "conditions": [{"parameter": "p", )",
                  c.condition, "}]}]}");
}

class ConditionTest : public AnimTest, public ::testing::WithParamInterface<ConditionCase> {};

// One step after the change must be enough to fire. From lasts a full second and the transition
// has no exit time, so the end of the clip plays no part in the result.
TEST_P(ConditionTest, FiresExactlyWhenTheConditionHolds) {
    const ConditionCase& c = GetParam();
    Animator* a = MakeAnimator(OneTransition(c));
    ASSERT_TRUE(a);
    engine->Step();  // enters From; nothing is set yet unless the default holds
    ASSERT_EQ(a->currentStateName(), "From") << "the default already satisfied the condition";
    c.act(*a);
    engine->Step();
    EXPECT_EQ(a->currentStateName(), c.fires ? "To" : "From");
}

// For the case that leaves the parameter alone, showing that a bool without a default does not
// count as true.
const auto kNothing = [](Animator&) {};

// Defaults are picked so that the condition is false at the start: an int left at 0 would already
// be less than 2, hence the default of 5. Both greater and less are strict, so 2 against 2 fires
// neither. The float values at the thresholds, 0.5 and 1.5, are exact in binary, so equality is
// not blurred by rounding.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolTrue", R"({"name": "p", "type": "bool"})", R"("mode": "true")",
                      [](Animator& a) { a.SetBool("p", true); }, true},
        ConditionCase{"BoolTrueUnset", R"({"name": "p", "type": "bool"})", R"("mode": "true")",
                      kNothing, false},
        ConditionCase{"BoolFalse", R"({"name": "p", "type": "bool", "default": true})",
                      R"("mode": "false")", [](Animator& a) { a.SetBool("p", false); }, true},
        ConditionCase{"IntGreater", R"({"name": "p", "type": "int"})",
                      R"("mode": "greater", "value": 2)", [](Animator& a) { a.SetInteger("p", 3); },
                      true},
        ConditionCase{"IntGreaterAtThreshold", R"({"name": "p", "type": "int"})",
                      R"("mode": "greater", "value": 2)", [](Animator& a) { a.SetInteger("p", 2); },
                      false},
        ConditionCase{"IntLess", R"({"name": "p", "type": "int", "default": 5})",
                      R"("mode": "less", "value": 2)", [](Animator& a) { a.SetInteger("p", 1); },
                      true},
        ConditionCase{"IntLessAtThreshold", R"({"name": "p", "type": "int", "default": 5})",
                      R"("mode": "less", "value": 2)", [](Animator& a) { a.SetInteger("p", 2); },
                      false},
        ConditionCase{"IntEquals", R"({"name": "p", "type": "int"})",
                      R"("mode": "equals", "value": -1)",
                      [](Animator& a) { a.SetInteger("p", -1); }, true},
        ConditionCase{"IntEqualsOther", R"({"name": "p", "type": "int"})",
                      R"("mode": "equals", "value": -1)", [](Animator& a) { a.SetInteger("p", 1); },
                      false},
        ConditionCase{"IntNotEquals", R"({"name": "p", "type": "int", "default": 1})",
                      R"("mode": "notEquals", "value": 1)",
                      [](Animator& a) { a.SetInteger("p", -1); }, true},
        ConditionCase{"FloatGreater", R"({"name": "p", "type": "float"})",
                      R"("mode": "greater", "value": 0.5)",
                      [](Animator& a) { a.SetFloat("p", 0.51f); }, true},
        ConditionCase{"FloatGreaterAtThreshold", R"({"name": "p", "type": "float"})",
                      R"("mode": "greater", "value": 0.5)",
                      [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        ConditionCase{"FloatLess", R"({"name": "p", "type": "float", "default": 1})",
                      R"("mode": "less", "value": 0.5)",
                      [](Animator& a) { a.SetFloat("p", 0.25f); }, true},
        ConditionCase{"FloatEquals", R"({"name": "p", "type": "float"})",
                      R"("mode": "equals", "value": 1.5)",
                      [](Animator& a) { a.SetFloat("p", 1.5f); }, true},
        ConditionCase{"FloatNotEquals", R"({"name": "p", "type": "float", "default": 1.5})",
                      R"("mode": "notEquals", "value": 1.5)",
                      [](Animator& a) { a.SetFloat("p", 2); }, true},
        ConditionCase{"Trigger", R"({"name": "p", "type": "trigger"})", R"("mode": "trigger")",
                      [](Animator& a) { a.SetTrigger("p"); }, true},
        ConditionCase{"TriggerReset", R"({"name": "p", "type": "trigger"})", R"("mode": "trigger")",
                      [](Animator& a) {
                          // Both calls fall between two updates, so no update sees the trigger
                          // set.
                          a.SetTrigger("p");
                          a.ResetTrigger("p");
                      },
                      false}),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------------------ priority and triggers

TEST_F(AnimTest, AnyStateTransitionsComeFirstAndOrderRanksTheRest) {
    // The any-state transition has the highest order number, 5, and still wins, so coming from any
    // state outranks order altogether.
    Animator* a = MakeAnimator(R"({
        "parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "A", "length": 1}, {"name": "Late", "length": 1}, {"name": "Early", "length": 1},
                   {"name": "Any", "length": 1}],
        "transitions": [
            {"from": "A", "to": "Late", "order": 2, "conditions": [{"parameter": "go", "mode": "true"}]},
            {"from": "A", "to": "Early", "order": 1, "conditions": [{"parameter": "go", "mode": "true"}]},
            {"from": "any", "to": "Any", "order": 5, "conditions": [{"parameter": "go", "mode": "true"}]}
        ]})");
    engine->Step();
    a->SetBool("go", true);
    engine->Step();
    EXPECT_EQ(a->currentStateName(), "Any");

    // Late is listed first but has order 2, so Early winning with order 1 shows that the number
    // decides and not the place in the list.
    Animator* b = MakeAnimator(R"({
        "parameters": [{"name": "go", "type": "bool"}],
        "states": [{"name": "A", "length": 1}, {"name": "Late", "length": 1}, {"name": "Early", "length": 1}],
        "transitions": [
            {"from": "A", "to": "Late", "order": 2, "conditions": [{"parameter": "go", "mode": "true"}]},
            {"from": "A", "to": "Early", "order": 1, "conditions": [{"parameter": "go", "mode": "true"}]}
        ]})");
    engine->Step();
    b->SetBool("go", true);
    engine->Step();
    EXPECT_EQ(b->currentStateName(), "Early");
}

TEST_F(AnimTest, OneTriggerFiresOneTransitionAndWaitsUntilUsed) {
    Animator* a = MakeAnimator(R"({
        "parameters": [{"name": "next", "type": "trigger"}, {"name": "later", "type": "trigger"}],
        "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}, {"name": "C", "length": 1}],
        "transitions": [
            {"from": "A", "to": "B", "conditions": [{"parameter": "next", "mode": "trigger"}]},
            {"from": "B", "to": "A", "conditions": [{"parameter": "next", "mode": "trigger"}]},
            {"from": "B", "to": "C", "conditions": [{"parameter": "later", "mode": "trigger"}]}
        ]})");
    engine->Step();
    a->SetTrigger("next");
    a->SetTrigger("later");  // nothing in A uses it: it must survive until B
    engine->Step();
    EXPECT_EQ(a->currentStateName(), "B");
    EXPECT_FALSE(a->GetTrigger("next")) << "the trigger that fired was not consumed";
    EXPECT_TRUE(a->GetTrigger("later"));
    // Nothing is set before this step; the move to C rests wholly on the trigger stored while the
    // animator was still in A.
    engine->Step();
    EXPECT_EQ(a->currentStateName(), "C") << "B->A would have fired on a trigger used twice";
    EXPECT_FALSE(a->GetTrigger("later"));
    // C has no transition out and both triggers are spent, so further frames must leave the state
    // alone.
    engine->StepFrames(5);
    EXPECT_EQ(a->currentStateName(), "C");
}

TEST_F(AnimTest, AnyStateReentersTheCurrentStateOnlyWhenAllowed) {
    // Both rounds share one engine, but each builds its own animator and reads only that one, so
    // the counts do not mix.
    for (bool allowed : {false, true}) {
        Animator* a =
            MakeAnimator(Concat(R"({
            "parameters": [{"name": "hit", "type": "trigger"}],
            "states": [{"name": "Idle", "length": 1},
                       {"name": "Hit", "length": 1, "behaviours": [{"type": "CountingBehaviour"}]}],
            "transitions": [{"from": "any", "to": "Hit", "canTransitionToSelf": )",
                                allowed ? "true" : "false",
                                R"(, "conditions": [{"parameter": "hit", "mode": "trigger"}]}]})"));
        engine->Step();
        // Takes Idle to Hit in both rounds; only the second trigger, raised while already in Hit,
        // depends on the flag.
        a->SetTrigger("hit");
        engine->Step();
        a->SetTrigger("hit");
        engine->Step();
        EXPECT_EQ(a->currentStateName(), "Hit");
        // The state name cannot tell staying in Hit from entering it again, so entries are counted
        // instead: the behaviour's step is 1 by default, giving 1 for a single entry and 2 after a
        // re-entry.
        EXPECT_EQ(a->GetBehaviour<CountingBehaviour>()->total, allowed ? 2 : 1)
            << "allowed: " << allowed;
        EXPECT_EQ(a->GetTrigger("hit"), !allowed) << "an unused trigger stays set";
    }
}

// ------------------------------------------------------------------ exit time

struct ExitCase {
    const char* label;
    bool loop;
    // A share of the clip, not seconds: 0.5 of the half-second clip is 0.25 s, or 16 updates at
    // normal speed.
    float exitTime;
    float speed;          // the animator's
    int setBoolAfter;     // updates in the state before the bool is set (-1: no condition)
    int expectedUpdates;  // updates in the state until it is left
};

class ExitTimeTest : public AnimTest, public ::testing::WithParamInterface<ExitCase> {};

// Counts the updates made after entering Clip until the animator has left it, including the update
// that leaves.
TEST_P(ExitTimeTest, LeavesWhenTheClipShareIsReached) {
    const ExitCase& c = GetParam();
    // The state lasts 0.5 s; at 64 frames per second one update is 1/32 of the clip.
    const std::string condition =
        c.setBoolAfter >= 0 ? R"(, "conditions": [{"parameter": "ready", "mode": "true"}])" : "";
    // The exit time is pasted in as a number and the condition as an optional extra member, so
    // without one the exit time alone decides.
    Animator* a = MakeAnimator(Concat(R"({"parameters": [{"name": "ready", "type": "bool"}],
        "states": [{"name": "Clip", "length": 0.5, "loop": )",
                                      c.loop ? "true" : "false", R"(},
                   {"name": "After", "length": 1}],
        "transitions": [{"from": "Clip", "to": "After", "exitTime": )",
                                      c.exitTime, condition, "}]}"));
    a->speed = c.speed;
    engine->Step();  // enters Clip at time 0
    int updates = 0;
    // The cap ends the loop if the state is never left, so a failure shows up as a wrong count and
    // not as a hang.
    while (a->IsInState("Clip") && updates < 1000) {
        // The count starts at 0, so -1 never matches. With 40, the bool is set after 40 updates
        // and the 41st is the first that can see it.
        if (updates == c.setBoolAfter) a->SetBool("ready", true);
        engine->Step();
        ++updates;
    }
    EXPECT_EQ(updates, c.expectedUpdates);
}

// At double speed an update covers 1/16 of the clip, so the end comes after 16. HeldUntilCondition
// passes its exit point at 16 and leaves at 41, right after the bool is set. LoopNextPass also
// passes it at 16, but the bool comes only after 20, so it must wait for the middle of the second
// pass: 1.5 clips of 32 updates is 48.
INSTANTIATE_TEST_SUITE_P(
    Shares, ExitTimeTest,
    ::testing::Values(ExitCase{"WholeClip", false, 1, 1, -1, 32},
                      ExitCase{"HalfClip", false, 0.5f, 1, -1, 16},
                      ExitCase{"DoubleSpeed", false, 1, 2, -1, 16},
                      // A clip that does not loop waits at its end for the condition.
                      ExitCase{"HeldUntilCondition", false, 0.5f, 1, 40, 41},
                      // A looping clip offers its exit point once per pass.
                      ExitCase{"LoopNextPass", true, 0.5f, 1, 20, 48},
                      ExitCase{"LoopSecondPass", true, 1, 1, -1, 32}),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------------------ behaviours

TEST_F(AnimTest, HooksRunExitThenEnterThenUpdateOncePerUpdate) {
    Animator* a = MakeAnimatorFromFile("Controllers/Walker");
    engine->Step();
    a->SetBool("walking", true);
    engine->Step();
    engine->Step();
    a->SetBool("walking", false);
    engine->Step();
    a->SetTrigger("hit");  // into Hit, which carries no trace, then back by exit time
    // One update enters Hit, and 16 more of 1/64 s make up its 0.25 s; the last of these already
    // returns to Idle and writes the final two entries.
    engine->StepFrames(17);
    const std::vector<std::string> expected = {
        "idle.Enter",  "idle.Update",                 // first update
        "idle.Exit",   "walk.Enter",  "walk.Update",  // walking set
        "walk.Update",                                // still walking
        "walk.Exit",   "idle.Enter",  "idle.Update",  // walking cleared
        "idle.Exit",                                  // hit from any state
        "idle.Enter",  "idle.Update",                 // 0.25 s later, back
    };
    // Comparing the whole list checks order and number together: the old state's Exit comes before
    // the new state's Enter, and a state gets its first Update in the same step as its Enter.
    EXPECT_EQ(trace, expected);
    // Four single steps and the 17 frames; updates spent in Hit count although they leave no
    // trace.
    EXPECT_EQ(a->updateCount(), 21);
}

TEST_F(AnimTest, BehaviourFieldsBelongToOneStateOfOneAnimator) {
    // Both animators load the same controller path, so fields kept with the controller instead of
    // with each animator would show up as mixed totals.
    Animator* first = MakeAnimatorFromFile("Controllers/Walker", "First");
    Animator* second = MakeAnimatorFromFile("Controllers/Walker", "Second");
    engine->Step();
    for (int visit = 0; visit < 3; ++visit) {
        first->SetBool("walking", true);
        engine->Step();
        first->SetBool("walking", false);
        engine->Step();
    }
    second->SetBool("walking", true);
    engine->Step();
    first->SetTrigger("hit");
    engine->Step();
    // The plain calls below are expected to return the behaviour of the current state. First has
    // just entered Hit, so reaching Walk's needs the argument; second is still in Walk and does
    // not.
    auto* firstWalk = first->GetBehaviour<CountingBehaviour>(true);  // Walk's comes before Hit's
    auto* firstHit = first->GetBehaviour<CountingBehaviour>();
    auto* secondWalk = second->GetBehaviour<CountingBehaviour>();
    ASSERT_TRUE(firstWalk && firstHit && secondWalk);
    EXPECT_EQ(firstWalk->total, 15) << "three visits of step 5 (configured in the controller)";
    // A single entry gives 100, so Hit's behaviour has its own configured step and not the 5 used
    // by Walk's.
    EXPECT_EQ(firstHit->total, 100);
    // One visit of step 5, untouched by the three visits of the first animator.
    EXPECT_EQ(secondWalk->total, 5);
    // Each behaviour must also point back to the animator and object that run it, not to the other
    // user of the same controller.
    EXPECT_EQ(firstWalk->animator(), first);
    EXPECT_EQ(secondWalk->gameObject(), &second->gameObject());
}

// ------------------------------------------------------------------ update modes

TEST_F(AnimTest, PhysicsModeUpdatesOncePerFixedStepAndStandsStillAtTimeScaleZero) {
    // Both use the same controller, and only the second is switched to Normal, so any difference
    // in their counts comes from the update mode.
    Animator* physics = MakeAnimatorFromFile("Controllers/PhysicsStepper", "Physics");
    Animator* frame = MakeAnimatorFromFile("Controllers/PhysicsStepper", "Frame");
    frame->updateMode = AnimatorUpdateMode::Normal;
    engine->Step();
    // Baselines are taken after the first step, so the checks compare only what happens from here
    // on and entering the first state does not count.
    const long long steps = engine->time().fixedStepCount;
    const long long physicsUpdates = physics->updateCount();
    const long long frameUpdates = frame->updateCount();
    engine->StepFrames(128);  // two seconds: 100 fixed steps
    EXPECT_EQ(engine->time().fixedStepCount - steps, 100);
    EXPECT_EQ(physics->updateCount() - physicsUpdates, 100);
    EXPECT_EQ(frame->updateCount() - frameUpdates, 128);
    // The two advance in steps of different length, 1/50 s and 1/64 s, so they can be a fraction
    // of a step apart and are compared with a tolerance.
    EXPECT_NEAR(physics->stateTime(), frame->stateTime(), 0.03f);

    Time::SetTimeScale(0);
    // Compared exactly further down: with no update at all the value must not change in the
    // slightest.
    const float frozenAt = physics->stateTime();
    engine->StepFrames(30);
    EXPECT_EQ(physics->updateCount() - physicsUpdates, 100)
        << "a physics-step animator ran at time scale 0";
    EXPECT_EQ(physics->stateTime(), frozenAt);
    // Per-frame animators keep evaluating (panels animate on unscaled time) but their clips stand.
    EXPECT_EQ(frame->updateCount() - frameUpdates, 158);
}

// ------------------------------------------------------------------ content errors

bool LogsMention(const Engine& engine, std::initializer_list<std::string_view> words) {
    // The cast is there only to reach the journal; the logs are read and not changed.
    const auto& logs = const_cast<Engine&>(engine).journal().logs;
    // All the words must stand in the same log line, in any order; words spread over several lines
    // do not count.
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& line) {
        return std::all_of(words.begin(), words.end(),
                           [&](std::string_view w) { return line.find(w) != std::string::npos; });
    });
}

TEST_F(AnimTest, AnUnknownParameterIsLoggedOnceAndChangesNothing) {
    Animator* a = MakeAnimatorFromFile("Controllers/Walker");
    engine->Step();
    // Counted after the first step, so lines logged while starting up are left out of the
    // comparison.
    const size_t before = engine->journal().logs.size();
    a->SetBool("runing", true);
    a->SetBool("runing", true);
    EXPECT_FALSE(a->GetBool("runing"));
    EXPECT_TRUE(LogsMention(*engine, {"Controllers/Walker", "runing", "Figure"}));
    // Two writes and one read used the unknown name, yet only one line was added, so reading it
    // does not report it again either.
    EXPECT_EQ(engine->journal().logs.size(), before + 1) << "the same mistake is reported once";

    // A write of the wrong type is reported with the type that was declared, and the bool keeps
    // its value instead of taking 1 as true.
    a->SetInteger("walking", 1);  // a bool parameter
    EXPECT_TRUE(LogsMention(*engine, {"walking", "bool"}));
    EXPECT_FALSE(a->GetBool("walking"));
    a->Play("Flying");
    EXPECT_TRUE(LogsMention(*engine, {"Controllers/Walker", "Flying"}));
    // Play takes effect at the next update, so only after a step can it be seen that the unknown
    // state was dropped and not queued.
    engine->Step();
    EXPECT_EQ(a->currentStateName(), "Idle");
}

struct BadController {
    const char* label;
    // Must be well-formed JSON: the text is parsed before the controller reader sees it, and a
    // syntax error would throw there instead of filling in the message.
    const char* json;
    // A path through the JSON with list positions counted from 0: /states/0/length is the length
    // of the first state.
    const char* place;     // expected in the message
    const char* expected;  // expected in the message
};

class BadControllerTest : public AnimTest, public ::testing::WithParamInterface<BadController> {};

// A bad controller must give no result and a message holding both fragments. Only fragments are
// compared, so the rest of the wording may change freely.
TEST_P(BadControllerTest, NamesThePlaceAndWhatWasExpected) {
    std::string error;
    auto c = AnimatorController::Parse(nlohmann::json::parse(GetParam().json), "Controllers/Bad",
                                       "bad.json", error);
    EXPECT_FALSE(c);
    EXPECT_NE(error.find(GetParam().place), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each case is meant to break one rule only, so that the message can be about nothing else:
// UnknownTarget has an exit time, or it would also break the rule tested by NeverLeaves.
// ModeForType looks for "greater" because the message should name a mode that an int does allow.
// BehaviourFieldType needs CountingBehaviour to be registered, as its step can be checked only
// once the type is known.
INSTANTIATE_TEST_SUITE_P(
    Files, BadControllerTest,
    ::testing::Values(
        BadController{"NoStates", R"({"states": []})", "/states", "at least one state"},
        BadController{"NoLength", R"({"states": [{"name": "A", "length": 0}]})", "/states/0/length",
                      "above 0"},
        BadController{
            "UnknownTarget",
            R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
            "/transitions/0/to", "\"B\""},
        BadController{
            "ModeForType",
            R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A", "length": 1}],
                          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "true"}]}]})",
            "/transitions/0/conditions/0/mode", "greater"},
        BadController{"UndeclaredParameter",
                      R"({"states": [{"name": "A", "length": 1}],
                          "transitions": [{"from": "any", "to": "A", "conditions": [{"parameter": "x", "mode": "true"}]}]})",
                      "/transitions/0/conditions/0/parameter", "declared parameter"},
        BadController{
            "NeverLeaves",
            R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
            "/transitions/0", "condition or an exit time"},
        BadController{
            "UnknownBehaviour",
            R"({"states": [{"name": "A", "length": 1, "behaviours": [{"type": "Nope"}]}]})",
            "/states/0/behaviours/0/type", "Nope"},
        BadController{
            "BehaviourFieldType",
            R"({"states": [{"name": "A", "length": 1, "behaviours": [{"type": "CountingBehaviour", "step": "x"}]}]})",
            "/states/0/behaviours/0/step", "whole number"},
        BadController{"BadEntry", R"({"entry": "Z", "states": [{"name": "A", "length": 1}]})",
                      "/entry", "\"Z\""},
        BadController{"UnknownKey", R"({"states": [{"name": "A", "length": 1, "lenght": 2}]})",
                      "/states/0/lenght", "unknown key"}),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------------------------------ templates, Play, override

TEST_F(AnimTest, TemplatesConfigureTheControllerByPath) {
    // Nothing is set by hand here: the animator, its controller and its speed of 2 must all come
    // from the template.
    GameObject* figure = Instantiate(Prefab{"Prefabs/WalkerFigure"});
    ASSERT_TRUE(figure);
    auto* a = figure->GetComponent<Animator>();
    ASSERT_TRUE(a && a->runtimeController());
    EXPECT_EQ(a->runtimeController()->path(), "Controllers/Walker");
    EXPECT_EQ(a->speed, 2);
    engine->Step();
    // The pose is the name of the clip to show and differs from the state's name, which is Idle in
    // this controller.
    EXPECT_EQ(a->poseName(), "HeroIdle");

    std::string error;
    // A missing controller must fail when the template is loaded, with a message naming both the
    // field and the path that was not found.
    EXPECT_FALSE(engine->templates().Load("Prefabs/MissingController", &error));
    EXPECT_NE(error.find("controller"), std::string::npos) << error;
    EXPECT_NE(error.find("NoSuchController"), std::string::npos) << error;
}

TEST_F(AnimTest, PlaySwitchesAtTheNextUpdateAndOverrideShowsOneClip) {
    Animator* a = MakeAnimatorFromFile("Controllers/Walker");
    engine->Step();
    a->SetBool("walking", true);  // or Walk's own transition would take it straight back
    a->Play("Walk");
    // Play only records the request; the state stays the same until the next update.
    EXPECT_EQ(a->currentStateName(), "Idle");
    engine->Step();
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_EQ(a->poseName(), "HeroWalk");
    // A switch made by Play runs the same hooks in the same order as a transition: Exit, Enter,
    // then Update.
    EXPECT_EQ((std::vector<std::string>{"idle.Enter", "idle.Update", "idle.Exit", "walk.Enter",
                                        "walk.Update"}),
              trace);

    a->overrideClip = "Showcase";
    a->overrideClipLength = 2;
    // The override changes the pose at once, with no step in between.
    EXPECT_EQ(a->poseName(), "Showcase");
    // Taken after the override is set, so the difference below covers only time measured against
    // the override's length: 64 frames are 1 s, half of 2 s.
    const float t = a->normalizedTime();
    engine->StepFrames(64);  // one second of a two-second clip
    EXPECT_NEAR(a->normalizedTime() - t, 0.5f, 1e-4f);
    EXPECT_EQ(a->currentStateInfo().pose, "Showcase");
}

TEST_F(AnimTest, ANonLoopingClipHoldsItsLastFrameForTheRenderer) {
    // x is never set, so Once has no way out and simply runs past its end.
    Animator* a = MakeAnimator(R"({"parameters": [{"name": "x", "type": "bool"}],
        "states": [{"name": "Once", "length": 0.25, "loop": false}, {"name": "Other", "length": 1}],
        "transitions": [{"from": "Once", "to": "Other", "conditions": [{"parameter": "x", "mode": "true"}]}]})");
    // The first step enters the state at time 0, and the other 39 add about 0.61 s, well over
    // twice the 0.25 s clip.
    engine->StepFrames(40);
    // Two clocks are compared: the normalized time stops at exactly 1, which keeps the last frame
    // on show, while the state time goes on growing.
    EXPECT_EQ(a->normalizedTime(), 1.0f);
    EXPECT_GT(a->stateTime(), 1.0f);
}

}  // namespace
}  // namespace vm::test
