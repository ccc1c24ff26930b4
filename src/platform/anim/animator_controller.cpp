/*
 * Turns the JSON of one controller into an immutable AnimatorController, or into one error
 * message. Parse reads parameters, then states, then transitions, because a transition stores its
 * states and parameters as indexes that the earlier steps hand out. The readers passed from step
 * to step report into one shared fault, so a failure deep in a nested item makes r.ok() false in
 * the loops above it and ends the walk. An optional key that is absent keeps the default already
 * in the target.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>

#include "platform/anim/state_machine_behaviour.h"
#include "platform/core/text.h"

namespace vm {
namespace {

constexpr std::string_view kTopKeys[] = {"updateMode", "entry", "parameters", "states",
                                         "transitions"};
constexpr std::string_view kParameterKeys[] = {"name", "type", "default"};
constexpr std::string_view kStateKeys[] = {"name", "length", "speed", "loop", "pose", "behaviours"};
constexpr std::string_view kTransitionKeys[] = {"from",     "to",    "conditions",
                                                "exitTime", "order", "canTransitionToSelf"};
constexpr std::string_view kConditionKeys[] = {"parameter", "mode", "value"};

std::string Quote(std::string_view s) {
    return Concat("\"", s, "\"");
}

// Names, states and parameters are never empty: the file refers to them by name.
bool ReadName(ContentReader& r, const char* key, std::string& out, bool required) {
    if (!(required ? r.Required() : r).String(key, out)) return false;
    // An absent optional key passes and leaves `out` as the caller set it; a key that is present
    // with "" fails here.
    return !out.empty() || !r.Has(key) || r.Fail(key, "a non-empty string, got \"\"");
}

// Lengths and speeds: a clip that takes no time could never be left.
bool ReadPositive(ContentReader& r, const char* key, float& out, bool required) {
    if (!(required ? r.Required() : r).Number(key, out)) return false;
    // Checked only when the key is present, so the caller's default stands otherwise. Zero and
    // negative numbers fail, and the negated form would also catch a NaN.
    if (r.Has(key) && !(out > 0)) {
        return r.Fail(key, Concat("a number above 0, got ", JsonForMessage(r.json()[key])));
    }
    return true;
}

// Enums read as their codec reads them: by name or by number.
template <class E>
bool ReadEnum(ContentReader& r, const char* key, E& out) {
    // Absence is no error here and keeps the value in `out`; callers that need the key test Has()
    // first. After an earlier fault this returns false without reading.
    if (!r.ok() || !r.Has(key)) return r.ok();
    const nlohmann::json& value = r.json()[key];
    FieldContext ctx;
    try {
        FieldCodec<E>::Read(out, value, ctx);
    } catch (const FieldError& e) {
        return r.Fail(key, Concat(e.what(), ", got ", JsonForMessage(value)));
    }
    return true;
}

// Ties each parameter type to the modes that can test it, so "greater" on a bool is refused at
// load. ModesFor spells out the same pairs for messages and must change together with this.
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
    ContentError fault;
    ContentReader r(j, fault);
    std::string entry;
    if (!j.is_object()) {
        r.Fail("a controller object {\"states\": […], …}");
    } else if (r.Keys(kTopKeys) && ReadEnum(r, "updateMode", c->updateMode_)) {
        // FromController is a valid name for the enum, but it means "ask the controller", which
        // the controller's own file cannot answer. Without the key the mode stays Normal.
        if (c->updateMode_ == AnimatorUpdateMode::FromController) {
            r.Fail("updateMode", "\"Normal\" or \"AnimatePhysics\"");
        }
    }
    if (r.ok() && c->ParseParameters(r) && c->ParseStates(r)) {
        // The first state is the default entry. front() is valid because ParseStates fails on an
        // empty list.
        entry = c->states_.front().name;
        ReadName(r, "entry", entry, false);
        c->entry_ = c->FindState(entry);
        if (r.ok() && c->entry_ < 0)
            r.Fail("entry", Concat("the name of a state, got ", Quote(entry)));
        if (r.ok()) c->ParseTransitions(r);
    }
    // A fault from any step above ends up here, and the half-filled controller is then dropped.
    // `error` is untouched on success.
    if (!fault) return c;
    error = fault.Message();
    return nullptr;
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(std::string(name));
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(std::string(name));
    return it == stateIndex_.end() ? -1 : it->second;
}

bool AnimatorController::ParseParameters(ContentReader r) {
    ContentReader list = r.Array("parameters");
    for (size_t i = 0; i < list.size() && r.ok(); ++i) ParseParameter(list.Item(i));
    return r.ok();
}

bool AnimatorController::ParseParameter(ContentReader p) {
    AnimatorParameter param;
    if (!p.json().is_object()) {
        return p.Fail("{\"name\": …, \"type\": \"bool|int|float|trigger\", \"default\": …}");
    }
    if (!p.Keys(kParameterKeys) || !ReadName(p, "name", param.name, true)) return false;
    // ReadEnum accepts a missing key, which would silently make the parameter a bool, so presence
    // is checked first.
    if (!p.Has("type"))
        return p.Fail("type", "one of bool, int, float, trigger (the key is missing)");
    if (!ReadEnum(p, "type", param.type)) return false;
    const bool isFlag =
        param.type == AnimatorParameterType::Bool || param.type == AnimatorParameterType::Trigger;
    const std::string kind =
        FieldCodec<AnimatorParameterType>::Write(param.type).get<std::string>();
    if (p.Has("default")) {
        ContentReader d = p.Field("default");
        const nlohmann::json& value = d.json();
        // An int default must be written as a JSON integer: 3 fits, 3.0 and 3.5 do not. A float
        // takes all three, and a flag takes true or false but not 0 or 1.
        const bool fits =
            isFlag ? value.is_boolean()
                   : (param.type == AnimatorParameterType::Int ? value.is_number_integer()
                                                               : value.is_number());
        if (!fits) {
            return d.Fail(Concat(isFlag ? "true or false" : "a number", " for a ", kind,
                                 " parameter, got ", JsonForMessage(value)));
        }
        bool flag = false;
        if (isFlag ? !d.AsBool(flag) : !d.AsNumber(param.defaultValue)) return false;
        if (isFlag) param.defaultValue = flag ? 1.0 : 0.0;
    }
    if (parameterIndex_.contains(param.name)) {
        return p.Report(Concat("parameter ", Quote(param.name), " is declared twice"));
    }
    // The index is the position the parameter is about to take, so it has to be read before
    // push_back: the first gets 0, the second 1. The name is copied into the map before the
    // parameter is moved away.
    parameterIndex_[param.name] = static_cast<int>(parameters_.size());
    parameters_.push_back(std::move(param));
    return true;
}

bool AnimatorController::ParseStates(ContentReader r) {
    ContentReader list = r.Array("states");
    if (r.ok() && list.size() == 0) return list.Fail("a list of at least one state");
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        AnimatorState state;
        ContentReader item = list.Item(i);
        if (!ParseState(item, state)) return false;
        if (stateIndex_.contains(state.name)) {
            return item.Fail("name",
                             Concat("a new name; state ", Quote(state.name), " is declared twice"));
        }
        stateIndex_[state.name] = static_cast<int>(states_.size());
        states_.push_back(std::move(state));
    }
    // One transition list per state, empty ones included, so that every state index is valid in
    // transitionsFrom() and in ParseTransitions, which runs later.
    fromState_.resize(states_.size());
    return r.ok();
}

bool AnimatorController::ParseState(ContentReader r, AnimatorState& out) {
    if (!r.json().is_object()) return r.Fail("a state {\"name\": …, \"length\": …}");
    if (!r.Keys(kStateKeys) || !ReadName(r, "name", out.name, true)) return false;
    // Set before the optional "pose" is read, so the state's name is the fallback.
    out.pose = out.name;
    if (!ReadPositive(r, "length", out.length, true) ||
        !ReadPositive(r, "speed", out.speed, false) || !r.Bool("loop", out.loop) ||
        !ReadName(r, "pose", out.pose, false)) {
        return false;
    }
    ContentReader list = r.Array("behaviours");
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        BehaviourDef def;
        if (ParseBehaviour(list.Item(i), def)) out.behaviours.push_back(std::move(def));
    }
    return r.ok();
}

bool AnimatorController::ParseBehaviour(ContentReader r, BehaviourDef& out) {
    out.jsonPath = r.path();
    std::string typeName;
    if (!r.json().is_object() || !r.Has("type") || !r.json()["type"].is_string()) {
        return r.Fail("a behaviour {\"type\": \"Name\", …}");
    }
    r.String("type", typeName);
    out.type = BehaviourRegistry::Instance().Find(typeName);
    // An abstract type, or one without a default constructor, is registered with an empty
    // `create`. It can serve as a base but cannot sit in a state, and gets the same message as an
    // unknown name.
    if (!out.type || !out.type->create) {
        return r.Field("type").Report(Concat("unknown behaviour type ", Quote(typeName)));
    }
    // Values are checked once here, on a scratch instance, so that no animator's copy fails.
    std::unique_ptr<StateMachineBehaviour> scratch = out.type->create();
    std::vector<std::function<void()>> ignored;
    FieldContext check{file_, r.path(), {}, {}, &ignored, {}};
    for (const auto& [key, value] : r.json().items()) {
        if (key == "type") continue;
        const BehaviourField* field = out.type->FindField(key);
        if (!field) return r.Field(key).Report(Concat(typeName, " has no field ", Quote(key)));
        try {
            field->write(*scratch, value, check);
        } catch (const FieldError& e) {
            return r.Fail(key, Concat(e.what(), ", got ", JsonForMessage(value)));
        }
        // The JSON is kept, not the decoded value, since the scratch instance is thrown away. The
        // pointer aims into the registered type's field vector, so that vector must not grow once
        // controllers are loaded.
        out.fields.emplace_back(field, value);
    }
    return true;
}

bool AnimatorController::ParseTransitions(ContentReader r) {
    ContentReader list = r.Array("transitions");
    for (size_t i = 0; i < list.size() && r.ok(); ++i) {
        AnimatorTransition t;
        if (!ParseTransition(list.Item(i), t)) return false;
        (t.from < 0 ? anyState_ : fromState_[t.from]).push_back(std::move(t));
    }
    // Lower order first; equal orders keep the order of the file.
    auto byOrder = [](const AnimatorTransition& a, const AnimatorTransition& b) {
        return a.order < b.order;
    };
    // Orders compete only within one list. With orders 2, 0, 0 in the file the two zeros come
    // first, in file order, then the 2.
    std::stable_sort(anyState_.begin(), anyState_.end(), byOrder);
    for (auto& list : fromState_) std::stable_sort(list.begin(), list.end(), byOrder);
    return r.ok();
}

bool AnimatorController::ParseTransition(ContentReader r, AnimatorTransition& out) {
    out.jsonPath = r.path();
    if (!r.json().is_object()) {
        return r.Fail("a transition {\"from\": …, \"to\": …, \"conditions\": […]}");
    }
    std::string from, to;
    if (!r.Keys(kTransitionKeys) || !ReadName(r, "from", from, true) ||
        !ReadName(r, "to", to, true) || !r.Bool("canTransitionToSelf", out.canTransitionToSelf)) {
        return false;
    }
    // "any" is tested before the state names, so it means any state even if a state is called
    // that. FindState also gives -1 for an unknown name, which is why the next check looks at the
    // text as well as the index.
    out.from = from == "any" ? -1 : FindState(from);
    out.to = FindState(to);
    if (from != "any" && out.from < 0) {
        return r.Fail("from", Concat("\"any\" or the name of a state, got ", Quote(from)));
    }
    if (out.to < 0) return r.Fail("to", Concat("the name of a state, got ", Quote(to)));
    r.Int("order", out.order);
    if (r.Has("exitTime")) {
        float exit = 0;
        if (!r.Field("exitTime").AsNumber(exit, 0)) return false;
        // The test below asks whether the optional holds a value, not whether it is non-zero, so
        // any exit time stored here lets a transition do without conditions.
        out.exitTime = exit;
    }
    ContentReader conditions = r.Array("conditions");
    for (size_t i = 0; i < conditions.size() && r.ok(); ++i) {
        TransitionCondition c;
        if (ParseCondition(conditions.Item(i), c)) out.conditions.push_back(c);
    }
    if (r.ok() && out.conditions.empty() && !out.exitTime) {
        // It would fire on every update and the state could never be left otherwise.
        return r.Fail("at least one condition or an exit time");
    }
    return r.ok();
}

bool AnimatorController::ParseCondition(ContentReader r, TransitionCondition& out) {
    std::string name;
    if (!r.json().is_object()) {
        return r.Fail("a condition {\"parameter\": …, \"mode\": …, \"value\": …}");
    }
    if (!r.Keys(kConditionKeys) || !ReadName(r, "parameter", name, true)) return false;
    out.parameter = FindParameter(name);
    if (out.parameter < 0) {
        return r.Fail("parameter", Concat("a declared parameter, got ", Quote(name)));
    }
    // The parameter's type decides which modes are allowed and whether a value is needed, so it is
    // looked up before either is read.
    const AnimatorParameterType type = parameters_[out.parameter].type;
    if (!r.Has("mode")) return r.Fail("mode", Concat(ModesFor(type), " (the key is missing)"));
    if (!ReadEnum(r, "mode", out.mode)) return false;
    if (!ConditionFits(type, out.mode)) {
        return r.Fail("mode", Concat(ModesFor(type), " for parameter ", Quote(name), ", got ",
                                     JsonForMessage(r.json()["mode"])));
    }
    const bool numeric = type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    if (numeric) {
        const std::string expected = Concat("a number to compare ", Quote(name), " with");
        if (!r.Has("value")) return r.Fail("value", expected + " (the key is missing)");
        const nlohmann::json& value = r.json()["value"];
        // An int parameter may be compared with a fraction: 2.5 is accepted, as the threshold is a
        // double.
        if (!value.is_number())
            return r.Fail("value", Concat(expected, ", got ", JsonForMessage(value)));
        return r.Field("value").AsNumber(out.threshold);
    }
    // For bools and triggers the mode already says everything, so a value is refused instead of
    // being ignored.
    if (r.Has("value")) {
        return r.Fail("value", Concat("no value for a ", ModesFor(type), " condition"));
    }
    return true;
}

}  // namespace vm
