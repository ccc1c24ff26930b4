#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/text.h"

namespace vm {
namespace {

constexpr const char* kTopKeys[] = {"updateMode", "entry", "parameters", "states", "transitions"};
constexpr const char* kParameterKeys[] = {"name", "type", "default"};
constexpr const char* kStateKeys[] = {"name", "length", "speed", "loop", "pose", "behaviours"};
constexpr const char* kTransitionKeys[] = {"from",     "to",    "conditions",
                                           "exitTime", "order", "canTransitionToSelf"};
constexpr const char* kConditionKeys[] = {"parameter", "mode", "value"};

template <size_t N>
bool CheckKeys(const nlohmann::json& j, const char* const (&allowed)[N], const std::string& where,
               std::string& error) {
    for (const auto& [key, value] : j.items()) {
        if (std::find_if(std::begin(allowed), std::end(allowed),
                         [&](const char* k) { return key == k; }) == std::end(allowed)) {
            error = Concat(where, "/", key, ": unknown key \"", key, "\"");
            return false;
        }
    }
    return true;
}

std::string Quote(std::string_view s) {
    return Concat("\"", s, "\"");
}

bool ReadString(const nlohmann::json& j, const char* key, const std::string& where,
                std::string& out, std::string& error, bool required) {
    if (!j.contains(key)) {
        if (required) error = Concat(where, "/", key, ": expected a string (the key is missing)");
        return !required;
    }
    if (!j[key].is_string() || j[key].get<std::string>().empty()) {
        error = Concat(where, "/", key, ": expected a non-empty string, got ", j[key].dump());
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

bool ReadNumber(const nlohmann::json& j, const char* key, const std::string& where, float& out,
                std::string& error, bool positive) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || (positive && j[key].get<double>() <= 0)) {
        error = Concat(where, "/", key, ": expected ", positive ? "a number above 0" : "a number",
                       ", got ", j[key].dump());
        return false;
    }
    out = j[key].get<float>();
    return true;
}

bool ReadBool(const nlohmann::json& j, const char* key, const std::string& where, bool& out,
              std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) {
        error = Concat(where, "/", key, ": expected true or false, got ", j[key].dump());
        return false;
    }
    out = j[key].get<bool>();
    return true;
}

template <class E>
bool ReadEnum(const nlohmann::json& j, const char* key, const std::string& where, E& out,
              std::string& error) {
    if (!j.contains(key)) return true;
    FieldContext ctx;
    try {
        FieldCodec<E>::Read(out, j[key], ctx);
    } catch (const FieldError& e) {
        error = Concat(where, "/", key, ": expected ", e.what(), ", got ", j[key].dump());
        return false;
    }
    return true;
}

bool ConditionFits(AnimatorParameterType type, ConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return mode == ConditionMode::True || mode == ConditionMode::False;
        case AnimatorParameterType::Trigger:
            return mode == ConditionMode::Trigger;
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float:
            return mode == ConditionMode::Greater || mode == ConditionMode::Less ||
                   mode == ConditionMode::Equals || mode == ConditionMode::NotEquals;
    }
    return false;
}

const char* ModesFor(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "\"true\" or \"false\"";
        case AnimatorParameterType::Trigger:
            return "\"trigger\"";
        default:
            return "\"greater\", \"less\", \"equals\" or \"notEquals\"";
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const nlohmann::json& j,
                                                                    std::string path,
                                                                    std::string file,
                                                                    std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->path_ = std::move(path);
    c->file_ = std::move(file);
    if (!j.is_object()) {
        error = "expected a controller object {\"states\": […], …}";
        return nullptr;
    }
    if (!CheckKeys(j, kTopKeys, "", error)) return nullptr;
    if (!ReadEnum(j, "updateMode", "", c->updateMode_, error)) return nullptr;
    if (c->updateMode_ == AnimatorUpdateMode::FromController) {
        error = "/updateMode: expected \"Normal\" or \"AnimatePhysics\"";
        return nullptr;
    }
    if (!c->ParseParameters(j, error) || !c->ParseStates(j, error)) return nullptr;
    std::string entry = c->states_.front().name;
    if (!ReadString(j, "entry", "", entry, error, false)) return nullptr;
    c->entry_ = c->FindState(entry);
    if (c->entry_ < 0) {
        error = Concat("/entry: expected the name of a state, got ", Quote(entry));
        return nullptr;
    }
    if (!c->ParseTransitions(j, error)) return nullptr;
    return c;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(std::string(name));
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? -1 : it->second;
}

bool AnimatorController::ParseParameters(const nlohmann::json& j, std::string& error) {
    if (!j.contains("parameters")) return true;
    if (!j["parameters"].is_array()) {
        error = "/parameters: expected a list of parameters";
        return false;
    }
    for (size_t i = 0; i < j["parameters"].size(); ++i) {
        const nlohmann::json& p = j["parameters"][i];
        const std::string where = Concat("/parameters/", i);
        if (!p.is_object()) {
            error = Concat(
                where,
                ": expected {\"name\": …, \"type\": \"bool|int|float|trigger\", \"default\": …}");
            return false;
        }
        AnimatorParameter param;
        if (!CheckKeys(p, kParameterKeys, where, error) ||
            !ReadString(p, "name", where, param.name, error, true))
            return false;
        if (!p.contains("type")) {
            error = Concat(where,
                           "/type: expected one of bool, int, float, trigger (the key is missing)");
            return false;
        }
        if (!ReadEnum(p, "type", where, param.type, error)) return false;
        if (p.contains("default")) {
            const nlohmann::json& d = p["default"];
            const bool isFlag = param.type == AnimatorParameterType::Bool ||
                                param.type == AnimatorParameterType::Trigger;
            const bool fits =
                isFlag ? d.is_boolean()
                       : (param.type == AnimatorParameterType::Int ? d.is_number_integer()
                                                                   : d.is_number());
            if (!fits) {
                error = Concat(
                    where, "/default: expected ", isFlag ? "true or false" : "a number", " for a ",
                    FieldCodec<AnimatorParameterType>::Write(param.type).get<std::string>(),
                    " parameter, got ", d.dump());
                return false;
            }
            param.defaultValue = isFlag ? (d.get<bool>() ? 1.0 : 0.0) : d.get<double>();
        }
        if (parameterIndex_.contains(param.name)) {
            error = Concat(where, "/name: parameter ", Quote(param.name), " is declared twice");
            return false;
        }
        parameterIndex_[param.name] = static_cast<int>(parameters_.size());
        parameters_.push_back(std::move(param));
    }
    return true;
}

bool AnimatorController::ParseStates(const nlohmann::json& j, std::string& error) {
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        error = "/states: expected a list of at least one state";
        return false;
    }
    for (size_t i = 0; i < j["states"].size(); ++i) {
        AnimatorState state;
        const std::string where = Concat("/states/", i);
        if (!ParseState(j["states"][i], where, state, error)) return false;
        if (stateIndex_.contains(state.name)) {
            error = Concat(where, "/name: state ", Quote(state.name), " is declared twice");
            return false;
        }
        stateIndex_[state.name] = static_cast<int>(states_.size());
        states_.push_back(std::move(state));
    }
    fromState_.resize(states_.size());
    return true;
}

bool AnimatorController::ParseState(const nlohmann::json& j, const std::string& where,
                                    AnimatorState& out, std::string& error) {
    if (!j.is_object()) {
        error = Concat(where, ": expected a state {\"name\": …, \"length\": …}");
        return false;
    }
    if (!CheckKeys(j, kStateKeys, where, error) ||
        !ReadString(j, "name", where, out.name, error, true) ||
        !ReadNumber(j, "length", where, out.length, error, true) ||
        !ReadNumber(j, "speed", where, out.speed, error, false) ||
        !ReadBool(j, "loop", where, out.loop, error)) {
        return false;
    }
    out.pose = out.name;
    if (!ReadString(j, "pose", where, out.pose, error, false)) return false;
    if (!j.contains("behaviours")) return true;
    if (!j["behaviours"].is_array()) {
        error = Concat(where, "/behaviours: expected a list of behaviours");
        return false;
    }
    for (size_t i = 0; i < j["behaviours"].size(); ++i) {
        BehaviourDef def;
        if (!ParseBehaviour(j["behaviours"][i], Concat(where, "/behaviours/", i), def, error))
            return false;
        out.behaviours.push_back(std::move(def));
    }
    return true;
}

bool AnimatorController::ParseBehaviour(const nlohmann::json& j, const std::string& where,
                                        BehaviourDef& out, std::string& error) {
    out.jsonPath = where;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = Concat(where, ": expected a behaviour {\"type\": \"Name\", …}");
        return false;
    }
    const std::string typeName = j["type"].get<std::string>();
    out.type = BehaviourRegistry::Instance().Find(typeName);
    if (!out.type || !out.type->create) {
        error = Concat(where, "/type: unknown behaviour type ", Quote(typeName));
        return false;
    }
    // Values are checked once here, on a scratch instance, so that no animator's copy fails.
    std::unique_ptr<StateMachineBehaviour> scratch = out.type->create();
    std::vector<std::function<void()>> ignored;
    FieldContext check{file_, where, {}, {}, &ignored, {}};
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        const BehaviourField* field = out.type->FindField(key);
        if (!field) {
            error = Concat(where, "/", key, ": ", typeName, " has no field ", Quote(key));
            return false;
        }
        try {
            field->write(*scratch, value, check);
        } catch (const FieldError& e) {
            error = Concat(where, "/", key, ": expected ", e.what(), ", got ", value.dump());
            return false;
        }
        out.fields.emplace_back(field, value);
    }
    return true;
}

bool AnimatorController::ParseTransitions(const nlohmann::json& j, std::string& error) {
    if (!j.contains("transitions")) return true;
    if (!j["transitions"].is_array()) {
        error = "/transitions: expected a list of transitions";
        return false;
    }
    for (size_t i = 0; i < j["transitions"].size(); ++i) {
        AnimatorTransition t;
        if (!ParseTransition(j["transitions"][i], Concat("/transitions/", i), t, error))
            return false;
        (t.from < 0 ? anyState_ : fromState_[t.from]).push_back(std::move(t));
    }
    // Lower order first; equal orders keep the order of the file.
    auto byOrder = [](const AnimatorTransition& a, const AnimatorTransition& b) {
        return a.order < b.order;
    };
    std::stable_sort(anyState_.begin(), anyState_.end(), byOrder);
    for (auto& list : fromState_) std::stable_sort(list.begin(), list.end(), byOrder);
    return true;
}

bool AnimatorController::ParseTransition(const nlohmann::json& j, const std::string& where,
                                         AnimatorTransition& out, std::string& error) {
    out.jsonPath = where;
    if (!j.is_object()) {
        error =
            Concat(where, ": expected a transition {\"from\": …, \"to\": …, \"conditions\": […]}");
        return false;
    }
    std::string from, to;
    if (!CheckKeys(j, kTransitionKeys, where, error) ||
        !ReadString(j, "from", where, from, error, true) ||
        !ReadString(j, "to", where, to, error, true) ||
        !ReadBool(j, "canTransitionToSelf", where, out.canTransitionToSelf, error)) {
        return false;
    }
    out.from = from == "any" ? -1 : FindState(from);
    out.to = FindState(to);
    if (from != "any" && out.from < 0) {
        error = Concat(where, "/from: expected \"any\" or the name of a state, got ", Quote(from));
        return false;
    }
    if (out.to < 0) {
        error = Concat(where, "/to: expected the name of a state, got ", Quote(to));
        return false;
    }
    if (j.contains("order")) {
        if (!j["order"].is_number_integer()) {
            error = Concat(where, "/order: expected a whole number, got ", j["order"].dump());
            return false;
        }
        out.order = j["order"].get<int>();
    }
    if (j.contains("exitTime")) {
        float exit = 0;
        if (!j["exitTime"].is_number() || j["exitTime"].get<double>() < 0) {
            error = Concat(where, "/exitTime: expected a share of the clip of 0 or more, got ",
                           j["exitTime"].dump());
            return false;
        }
        exit = j["exitTime"].get<float>();
        out.exitTime = exit;
    }
    if (j.contains("conditions")) {
        if (!j["conditions"].is_array()) {
            error = Concat(where, "/conditions: expected a list of conditions");
            return false;
        }
        for (size_t i = 0; i < j["conditions"].size(); ++i) {
            TransitionCondition c;
            if (!ParseCondition(j["conditions"][i], Concat(where, "/conditions/", i), c, error))
                return false;
            out.conditions.push_back(c);
        }
    }
    if (out.conditions.empty() && !out.exitTime) {
        // It would fire on every update and the state could never be left otherwise.
        error = Concat(where, ": expected at least one condition or an exit time");
        return false;
    }
    return true;
}

bool AnimatorController::ParseCondition(const nlohmann::json& j, const std::string& where,
                                        TransitionCondition& out, std::string& error) {
    std::string name;
    if (!j.is_object()) {
        error =
            Concat(where, ": expected a condition {\"parameter\": …, \"mode\": …, \"value\": …}");
        return false;
    }
    if (!CheckKeys(j, kConditionKeys, where, error) ||
        !ReadString(j, "parameter", where, name, error, true)) {
        return false;
    }
    out.parameter = FindParameter(name);
    if (out.parameter < 0) {
        error = Concat(where, "/parameter: expected a declared parameter, got ", Quote(name));
        return false;
    }
    const AnimatorParameterType type = parameters_[out.parameter].type;
    if (!j.contains("mode")) {
        error = Concat(where, "/mode: expected ", ModesFor(type), " (the key is missing)");
        return false;
    }
    if (!ReadEnum(j, "mode", where, out.mode, error)) return false;
    if (!ConditionFits(type, out.mode)) {
        error = Concat(where, "/mode: expected ", ModesFor(type), " for parameter ", Quote(name),
                       ", got ", j["mode"].dump());
        return false;
    }
    const bool numeric = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    if (numeric) {
        if (!j.contains("value") || !j["value"].is_number()) {
            error = Concat(where, "/value: expected a number to compare ", Quote(name), " with");
            return false;
        }
        out.threshold = j["value"].get<double>();
    } else if (j.contains("value")) {
        error = Concat(where, "/value: expected no value for a ", ModesFor(type), " condition");
        return false;
    }
    return true;
}

}  // namespace vm
