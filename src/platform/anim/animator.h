#pragma once
// The animator component: runs one controller's state machine for its object.
// Semantics (one update):
//   1. the first update enters the entry state (OnStateEnter); later updates
//      advance the current state's normalised time by dt × speed × state speed / length;
//   2. a state asked for with Play() is entered now; otherwise the first transition
//      whose conditions hold fires (any-state ones first, then the current state's,
//      each list by order), consuming the triggers it tested: OnStateExit of the
//      old state, then OnStateEnter of the new one. At most one switch per update;
//   3. OnStateUpdate of every behaviour of the current state.
// docs/controllers.md has the file format and the details.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/controller_asset.h"
#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/render/pose_source.h"

namespace vm {

class Animator : public Component, public PoseSource {
  public:
    ControllerAsset controller;
    /// Multiplies clip time only: updates still run once per frame or step.
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::FromController;
    /// When not empty, every state shows this clip (display models).
    std::string overrideClip;
    /// Seconds of the override clip; 0 keeps each state's own length.
    float overrideClipLength = 0;

    static void Reflect(FieldList<Animator>& f);

    void Awake() override;
    void Start() override;

    /// Swaps the controller: parameters return to their defaults and the entry
    /// state is entered at the next update (without an exit of the old state).
    void SetController(ControllerAsset asset);
    /// Loads "Controllers/…" through the animation system; false (logged) if it fails.
    bool SetController(std::string_view path);
    const AnimatorController* runtimeController() const { return controller.controller.get(); }

    // Parameters. An unknown name or a parameter of another type is a content
    // error naming the controller and the parameter (logged once per name), and
    // changes nothing; getters then answer false or 0.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    /// Set and not yet consumed by a transition.
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Enters `state` at the next update (from any state, the current one included),
    /// instead of evaluating transitions; an unknown state is a logged content error.
    void Play(std::string_view state);

    /// The effective mode: the field, or the controller's when it says FromController.
    AnimatorUpdateMode effectiveUpdateMode() const;
    /// Empty before the first update.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    /// Index into the controller's states; -1 before the first update.
    int currentStateIndex() const { return current_; }
    StateInfo currentStateInfo() const;
    /// Updates run so far (each one runs OnStateUpdate once).
    long long updateCount() const { return updateCount_; }

    /// The current state's behaviour of type T (or the first of T in any state when
    /// `anyState`), or null.
    template <class T>
    T* GetBehaviour(bool anyState = false) const;

    // What the renderer reads.
    std::string_view poseName() const override;
    /// A clip that does not loop stops at 1.
    float normalizedTime() const override;
    /// The current state's normalised time, not held at 1 (0 before the first update).
    float stateTime() const { return normalizedTime_; }

    /// One update of `dt` seconds; the animation system calls it.
    void Tick(float dt);
    bool ready() const { return started_; }

  private:
    void EnsureRuntime();
    void Set(std::string_view name, AnimatorParameterType type, const char* operation,
             double value);
    double Get(std::string_view name, AnimatorParameterType type, const char* operation) const;
    void BuildBehaviours();
    int Resolve(std::string_view name, AnimatorParameterType type, const char* operation) const;
    void ReportOnce(const std::string& key, const std::string& message) const;
    bool Holds(const AnimatorTransition& t, float before, float after) const;
    const AnimatorTransition* FindTransition(float before, float after) const;
    void SwitchTo(int state);
    void Notify(int state, void (StateMachineBehaviour::*hook)(Animator&, const StateInfo&));
    StateInfo InfoOf(int state) const;
    float LengthOf(int state) const;

    const AnimatorController* builtFor_ = nullptr;  // what values_ and behaviours_ belong to
    std::vector<double> values_;                    // bools and triggers as 0/1
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    int current_ = -1;
    int pendingPlay_ = -1;
    float normalizedTime_ = 0;
    long long updateCount_ = 0;
    bool started_ = false;
    bool registered_ = false;
    bool ticking_ = false;
    bool hasPendingAsset_ = false;
    ControllerAsset pendingAsset_;
    mutable std::unordered_set<std::string> reported_;
};

template <class T>
T* Animator::GetBehaviour(bool anyState) const {
    for (size_t s = 0; s < behaviours_.size(); ++s) {
        if (!anyState && static_cast<int>(s) != current_) continue;
        for (const auto& b : behaviours_[s]) {
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        }
    }
    return nullptr;
}

}  // namespace vm
