/*
 * Runs a state machine from a shared, read-only controller, keeping parameter values, behaviours
 * and the current state for each animator. EnsureRuntime rebuilds that data whenever the
 * controller differs from builtFor_. Setters and Play only store values or requests; Tick then
 * advances time, makes at most one switch and calls the behaviour hooks. A controller change asked
 * for during a Tick waits until its end, because the hooks are still running from the old data.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace vm {

void Animator::Reflect(FieldList<Animator>& f) {
    f.Add("controller", &Animator::controller);
    f.Add("speed", &Animator::speed);
    f.Add("updateMode", &Animator::updateMode);
    f.Add("overrideClip", &Animator::overrideClip);
    f.Add("overrideClipLength", &Animator::overrideClipLength);
}
VM_REGISTER_COMPONENT(Animator, Component)

void Animator::Awake() {
    EnsureRuntime();
    if (auto* system = Engine::Current().GetSystem<AnimationSystem>(); system && !registered_) {
        system->Add(*this);
        registered_ = true;
    }
}

void Animator::Start() {
    started_ = true;
}

void Animator::SetController(ControllerAsset asset) {
    // Later calls in the same update replace the pending asset, so the last one wins. Until the
    // swap, parameter calls still reach the old controller.
    if (ticking_) {
        // A behaviour of the old controller is running: swap once the update is over.
        pendingAsset_ = std::move(asset);
        hasPendingAsset_ = true;
        return;
    }
    controller = std::move(asset);
    // Forgetting the old build makes even the same controller start afresh, with default
    // parameters and no current state.
    builtFor_ = nullptr;
    EnsureRuntime();
}

bool Animator::SetController(std::string_view path) {
    auto* system = Engine::Current().GetSystem<AnimationSystem>();
    std::string error;
    auto loaded = system ? system->LoadController(path, &error) : nullptr;
    // A failed load leaves the present controller in place. A true result means that it loaded;
    // during a Tick the swap itself is still to come.
    if (!loaded) return false;
    SetController(ControllerAsset{std::string(path), std::move(loaded)});
    return true;
}

void Animator::EnsureRuntime() {
    const AnimatorController* c = controller.controller.get();
    // For a null controller the match alone proves nothing, since SetController has just set
    // builtFor_ to null; leftover values show that the old data must still be cleared.
    if (builtFor_ == c && (c || values_.empty())) return;
    builtFor_ = c;
    values_.clear();
    behaviours_.clear();
    current_ = -1;
    pendingPlay_ = -1;
    normalizedTime_ = 0;
    if (!c) return;
    for (const AnimatorParameter& p : c->parameters()) values_.push_back(p.defaultValue);
    BuildBehaviours();
}

void Animator::BuildBehaviours() {
    const AnimatorController& c = *controller.controller;
    // Every state gets a list, even an empty one, because Notify indexes this by state number
    // without a check.
    behaviours_.resize(c.states().size());
    for (size_t s = 0; s < c.states().size(); ++s) {
        for (const BehaviourDef& def : c.states()[s].behaviours) {
            std::unique_ptr<StateMachineBehaviour> b = def.type->create();
            b->animator_.Reset(this);
            b->type_ = def.type;
            std::vector<std::function<void()>> deferred;
            FieldContext ctx{c.file(), def.jsonPath, {}, {}, &deferred, {}};
            // The values were checked when the controller loaded.
            for (const auto& [field, value] : def.fields) field->write(*b, value, ctx);
            behaviours_[s].push_back(std::move(b));
        }
    }
}

// ---------------------------------------------------------------- parameters

void Animator::ReportOnce(const std::string& key, const std::string& message) const {
    // Repeated keys are dropped, so a bad call made every frame logs once per animator. The key
    // for a missing parameter leaves out the operation: SetBool and then GetBool on it give one
    // message.
    if (!reported_.insert(key).second) return;
    const AnimatorController* c = controller.controller.get();
    Log::Content(c ? c->file() : "(no controller)",
                 Concat("animator of \"", gameObject().name(), "\""), message);
}

// Returns an index that fits both parameters() and values_, or -1 after a report, on which Set
// does nothing and Get gives 0.
int Animator::Resolve(std::string_view name, AnimatorParameterType type,
                      const char* operation) const {
    const AnimatorController* c = controller.controller.get();
    if (!c) {
        ReportOnce("-", Concat(operation, "(\"", name, "\"): the animator has no controller"));
        return -1;
    }
    const int index = c->FindParameter(name);
    if (index < 0) {
        ReportOnce(std::string(name), Concat(operation, "(\"", name, "\"): controller \"",
                                             c->path(), "\" has no parameter \"", name, "\""));
        return -1;
    }
    const AnimatorParameterType actual = c->parameters()[index].type;
    if (actual != type) {
        // The requested type is part of the key, so a float parameter asked for as a bool and then
        // as an int is reported twice.
        ReportOnce(Concat(name, "#", static_cast<int>(type)),
                   Concat(operation, "(\"", name, "\"): parameter \"", name, "\" of controller \"",
                          c->path(), "\" is a ",
                          FieldCodec<AnimatorParameterType>::Write(actual).get<std::string>(),
                          " parameter"));
        return -1;
    }
    return index;
}

// All parameter types share values_ as doubles, with 0 or 1 for bools and triggers. The build
// comes first, so that a value set before the first Tick is not wiped by it.
void Animator::Set(std::string_view name, AnimatorParameterType type, const char* operation,
                   double value) {
    EnsureRuntime();
    const int i = Resolve(name, type, operation);
    if (i >= 0) values_[i] = value;
}

double Animator::Get(std::string_view name, AnimatorParameterType type,
                     const char* operation) const {
    const int i = Resolve(name, type, operation);
    if (i < 0) return 0;
    // This method is const and cannot rebuild. While values_ belongs to another controller the
    // default answers, which is also what a rebuild would store.
    if (builtFor_ != controller.controller.get())
        return controller.controller->parameters()[i].defaultValue;
    return values_[i];
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(name, AnimatorParameterType::Bool, "SetBool", value ? 1 : 0);
}
void Animator::SetInteger(std::string_view name, int value) {
    Set(name, AnimatorParameterType::Int, "SetInteger", value);
}
void Animator::SetFloat(std::string_view name, float value) {
    Set(name, AnimatorParameterType::Float, "SetFloat", value);
}
void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that tests it is taken, ResetTrigger clears it or
    // the controller is rebuilt.
    Set(name, AnimatorParameterType::Trigger, "SetTrigger", 1);
}
void Animator::ResetTrigger(std::string_view name) {
    Set(name, AnimatorParameterType::Trigger, "ResetTrigger", 0);
}
bool Animator::GetBool(std::string_view name) const {
    return Get(name, AnimatorParameterType::Bool, "GetBool") != 0;
}
int Animator::GetInteger(std::string_view name) const {
    return static_cast<int>(Get(name, AnimatorParameterType::Int, "GetInteger"));
}
float Animator::GetFloat(std::string_view name) const {
    return static_cast<float>(Get(name, AnimatorParameterType::Float, "GetFloat"));
}
bool Animator::GetTrigger(std::string_view name) const {
    return Get(name, AnimatorParameterType::Trigger, "GetTrigger") != 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller.controller && controller.controller->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------- states

void Animator::Play(std::string_view state) {
    EnsureRuntime();
    const AnimatorController* c = controller.controller.get();
    if (!c) {
        ReportOnce("-", Concat("Play(\"", state, "\"): the animator has no controller"));
        return;
    }
    const int index = c->FindState(state);
    if (index < 0) {
        ReportOnce(Concat("state:", state), Concat("Play(\"", state, "\"): controller \"",
                                                   c->path(), "\" has no state \"", state, "\""));
        return;
    }
    // Only the request is kept: the next Tick makes the switch, a second Play before then replaces
    // it, and a rebuild discards it.
    pendingPlay_ = index;
}

AnimatorUpdateMode Animator::effectiveUpdateMode() const {
    if (updateMode != AnimatorUpdateMode::FromController) return updateMode;
    return controller.controller ? controller.controller->updateMode() : AnimatorUpdateMode::Normal;
}

std::string_view Animator::currentStateName() const {
    if (current_ < 0 || builtFor_ != controller.controller.get()) return {};
    return controller.controller->states()[current_].name;
}

StateInfo Animator::currentStateInfo() const {
    if (current_ < 0 || builtFor_ != controller.controller.get()) return {};
    return InfoOf(current_);
}

float Animator::LengthOf(int state) const {
    // An override clip without a positive length changes the pose but keeps the state's own
    // timing.
    if (!overrideClip.empty() && overrideClipLength > 0) return overrideClipLength;
    return controller.controller->states()[state].length;
}

StateInfo Animator::InfoOf(int state) const {
    const AnimatorState& s = controller.controller->states()[state];
    StateInfo info;
    info.name = s.name;
    info.index = state;
    info.length = LengthOf(state);
    info.speed = s.speed;
    info.loop = s.loop;
    info.normalizedTime = state == current_ ? normalizedTime_ : 0;
    info.pose = overrideClip.empty() ? std::string_view(s.pose) : std::string_view(overrideClip);
    return info;
}

std::string_view Animator::poseName() const {
    if (current_ < 0 || builtFor_ != controller.controller.get()) return overrideClip;
    return overrideClip.empty() ? std::string_view(controller.controller->states()[current_].pose)
                                : std::string_view(overrideClip);
}

float Animator::normalizedTime() const {
    if (current_ < 0 || builtFor_ != controller.controller.get()) return 0;
    // A clip that does not loop holds its last frame.
    return controller.controller->states()[current_].loop ? normalizedTime_
                                                          : std::min(normalizedTime_, 1.0f);
}

// ---------------------------------------------------------------- the update

bool Animator::Holds(const AnimatorTransition& t, float before, float after) const {
    for (const TransitionCondition& c : t.conditions) {
        const double v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::True:
            // A trigger is only read here. Tick clears it once the transition is chosen, so a
            // transition that fails on another condition does not use it up.
            case ConditionMode::Trigger:
                ok = v != 0;
                break;
            case ConditionMode::False:
                ok = v == 0;
                break;
            case ConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case ConditionMode::NotEquals:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (!t.exitTime) return true;
    const float exit = *t.exitTime;
    if (after < exit) return false;
    // Without looping, the exit stays open once passed, so conditions that come true later can
    // still take it.
    if (!controller.controller->states()[current_].loop) return true;
    // A looping state offers its exit point once per pass: the update that crosses it.
    const float crossing = exit + std::floor(after - exit);
    // With exit 0.75, a step from 1.70 to 1.80 has its crossing at 1.75 and passes. The next step,
    // 1.80 to 1.90, has the same crossing behind it and fails, so the next chance comes at 2.75.
    return before < crossing;
}

// The first match wins, so list order is priority, and any-state transitions come before those of
// the current state.
const AnimatorTransition* Animator::FindTransition(float before, float after) const {
    const AnimatorController& c = *controller.controller;
    for (const AnimatorTransition& t : c.anyStateTransitions()) {
        // Without this skip, a condition that stays true would restart its own target state on
        // every update.
        if (t.to == current_ && !t.canTransitionToSelf) continue;
        if (Holds(t, before, after)) return &t;
    }
    for (const AnimatorTransition& t : c.transitionsFrom(current_)) {
        if (Holds(t, before, after)) return &t;
    }
    return nullptr;
}

// The behaviour lists must not be rebuilt during this loop, which is why SetController waits while
// ticking_ is set. The info is made anew for each hook, so a later hook sees what an earlier one
// changed.
void Animator::Notify(int state, void (StateMachineBehaviour::*hook)(Animator&, const StateInfo&)) {
    // Index loop: a hook may not add behaviours, but it may read this animator freely.
    for (size_t i = 0; i < behaviours_[state].size(); ++i) {
        ((*behaviours_[state][i]).*hook)(*this, InfoOf(state));
    }
}

void Animator::SwitchTo(int state) {
    // Exit hooks run while current_ and the time still describe the old state; enter hooks see the
    // new state at time 0. Switching to the same state runs both and starts it over.
    Notify(current_, &StateMachineBehaviour::OnStateExit);
    current_ = state;
    normalizedTime_ = 0;
    Notify(current_, &StateMachineBehaviour::OnStateEnter);
}

void Animator::Tick(float dt) {
    EnsureRuntime();
    if (!controller.controller) return;
    ticking_ = true;
    ++updateCount_;
    float before = 0, after = 0;
    if (current_ < 0) {
        // The first update enters the entry state without advancing time. Both before and after
        // stay 0, so a transition with a later exit time cannot fire yet.
        current_ = controller.controller->entryState();
        normalizedTime_ = 0;
        Notify(current_, &StateMachineBehaviour::OnStateEnter);
    } else {
        const AnimatorState& s = controller.controller->states()[current_];
        before = normalizedTime_;
        // Time is counted in clip lengths: dt 0.5 at speeds 1 and 2 over a length of 4 adds 0.25.
        // It is not wrapped at 1, and Holds relies on that to tell one pass of a loop from the
        // next.
        normalizedTime_ += dt * speed * s.speed / LengthOf(current_);
        after = normalizedTime_;
    }
    // A requested Play goes ahead of the transitions, which are not tested in this update, so set
    // triggers stay set.
    if (pendingPlay_ >= 0) {
        const int target = pendingPlay_;
        // Cleared before the switch, so that a Play called from an exit or enter hook is kept for
        // the next update.
        pendingPlay_ = -1;
        SwitchTo(target);
    } else if (const AnimatorTransition* t = FindTransition(before, after)) {
        // Triggers are cleared before the hooks run; one that a hook sets again therefore survives
        // for the next update.
        for (const TransitionCondition& c : t->conditions) {
            if (c.mode == ConditionMode::Trigger) values_[c.parameter] = 0;
        }
        SwitchTo(t->to);
    }
    // After a switch this already goes to the new state, in the same update as its enter hook.
    Notify(current_, &StateMachineBehaviour::OnStateUpdate);
    ticking_ = false;
    // ticking_ has to be false by now, or SetController would only queue the asset again.
    if (hasPendingAsset_) {
        hasPendingAsset_ = false;
        SetController(std::move(pendingAsset_));
    }
}

}  // namespace vm
