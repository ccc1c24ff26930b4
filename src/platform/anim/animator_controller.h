#pragma once
// An animation controller: parameters, states and transitions, parsed once from
// "Controllers/<Name>.json" into this immutable definition and shared by every
// animator that uses it. The file format is documented in docs/controllers.md.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/content_reader.h"
#include "platform/core/field_codec.h"

namespace vm {

struct BehaviourType;
struct BehaviourField;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

/// When an animator updates. FromController takes the controller file's choice.
enum class AnimatorUpdateMode { FromController, Normal, AnimatePhysics };

enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    /// The starting value: bools and triggers as 0/1, ints as whole numbers.
    double defaultValue = 0;
};

struct TransitionCondition {
    int parameter = -1;  // index into parameters
    ConditionMode mode = ConditionMode::True;
    double threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index; -1 is any state
    int to = -1;
    std::vector<TransitionCondition> conditions;
    /// When set, the transition may fire only once the state has played this share of its clip.
    std::optional<float> exitTime;
    /// Any-state transitions only: may re-enter the state that is already current.
    bool canTransitionToSelf = false;
    int order = 0;
    std::string jsonPath;  // for messages
};

struct BehaviourDef {
    const BehaviourType* type = nullptr;
    std::vector<std::pair<const BehaviourField*, nlohmann::json>> fields;
    std::string jsonPath;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one pass of the clip
    float speed = 1;
    bool loop = true;
    std::string pose;  // what the renderer shows
    std::vector<BehaviourDef> behaviours;
};

class AnimatorController {
  public:
    /// Parses and checks a controller file. Returns null with `error` set to
    /// "place: what was expected" on a content error.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& j,
                                                           std::string path, std::string file,
                                                           std::string& error);

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    int entryState() const { return entry_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    /// Any-state transitions, in evaluation order.
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
    /// The transitions leaving one state, in evaluation order.
    const std::vector<AnimatorTransition>& transitionsFrom(int state) const {
        return fromState_[state];
    }

    /// -1 when there is no such parameter or state.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

  private:
    bool ParseParameters(ContentReader r);
    bool ParseParameter(ContentReader r);
    bool ParseStates(ContentReader r);
    bool ParseState(ContentReader r, AnimatorState& out);
    bool ParseBehaviour(ContentReader r, BehaviourDef& out);
    bool ParseTransitions(ContentReader r);
    bool ParseTransition(ContentReader r, AnimatorTransition& out);
    bool ParseCondition(ContentReader r, TransitionCondition& out);

    std::string path_, file_;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    int entry_ = 0;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> anyState_;
    std::vector<std::vector<AnimatorTransition>> fromState_;
    std::unordered_map<std::string, int> parameterIndex_, stateIndex_;
};

}  // namespace vm

VM_ENUM_NAMES(vm::AnimatorParameterType, "bool", "int", "float", "trigger")
VM_ENUM_NAMES(vm::AnimatorUpdateMode, "FromController", "Normal", "AnimatePhysics")
VM_ENUM_NAMES(vm::ConditionMode, "true", "false", "greater", "less", "equals", "notEquals",
              "trigger")
