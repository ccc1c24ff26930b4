#pragma once
// Behaviours attached to the states of an animation controller. They register in
// their own registry with the same field machinery as components, so a controller
// file configures them the way a template configures a component:
//
//   class JumpBehaviour : public vm::StateMachineBehaviour {
//   public:
//       float force = 5;
//       void OnStateEnter(vm::Animator& animator, const vm::StateInfo& state) override;
//       static void Reflect(vm::FieldList<JumpBehaviour>& f) { f.Add("force",
//       &JumpBehaviour::force); }
//   };
//   VM_REGISTER_BEHAVIOUR(JumpBehaviour, vm::StateMachineBehaviour);   // in the .cpp

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {

class Animator;
class GameObject;

/// What a behaviour hook learns about the state it belongs to.
struct StateInfo {
    std::string_view name;
    int index = -1;
    /// Seconds of one pass of the state's clip (the override clip's when one is set).
    float length = 1;
    /// The state's own speed; the animator's speed multiplies it.
    float speed = 1;
    bool loop = false;
    /// Passes of the clip since the state was entered: 0 at entry, 1 at the end of the
    /// first pass; it keeps growing in a looping state.
    float normalizedTime = 0;
    std::string_view pose;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct BehaviourType;

/// Base of the behaviours of animation states. One instance exists per state per
/// animator, so its fields keep their values between visits of the state.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;

    /// The state became current (after the old state's OnStateExit).
    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    /// Once per animator update while the state is current, after any switch.
    virtual void OnStateUpdate(Animator&, const StateInfo&) {}
    /// The state stops being current; the next state's OnStateEnter follows.
    virtual void OnStateExit(Animator&, const StateInfo&) {}

    /// The animator this instance belongs to; null once that animator is destroyed.
    Animator* animator() const;
    /// The animator's object; null once the animator is destroyed.
    GameObject* gameObject() const;
    /// The registered type (name and fields).
    const BehaviourType* type() const { return type_; }

  private:
    friend class Animator;
    Ref<Animator> animator_;
    const BehaviourType* type_ = nullptr;
};

using BehaviourJson = nlohmann::json;

struct BehaviourField {
    std::string name;
    FieldKind kind;
    std::string expected;  // what a value must look like, for messages
    std::function<BehaviourJson(const StateMachineBehaviour&)> read;
    /// Throws FieldError when the value does not fit.
    std::function<void(StateMachineBehaviour&, const BehaviourJson&, FieldContext&)> write;
};

struct BehaviourType {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<StateMachineBehaviour>()> create;  // empty for abstract types
    std::vector<BehaviourField> fields;

    /// Own fields first, then the base types' fields.
    const BehaviourField* FindField(std::string_view fieldName) const;
    std::vector<const BehaviourField*> AllFields() const;
    const BehaviourType* base() const;
};

/// The field list of a behaviour type: the same Reflect(FieldList<T>&) and Add()
/// a component writes, filled into the behaviour registry.
template <class T>
requires std::derived_from<T, StateMachineBehaviour>
class FieldList<T> {
  public:
    explicit FieldList(BehaviourType& type) : type_(type) {}
    template <class V>
    FieldList& Add(std::string name, V T::*member) {
        using Codec = FieldCodec<V>;
        BehaviourField info;
        info.name = std::move(name);
        info.kind = Codec::kKind;
        info.expected = Codec::Expected();
        info.read = [member](const StateMachineBehaviour& b) {
            return Codec::Write(static_cast<const T&>(b).*member);
        };
        info.write = [member](StateMachineBehaviour& b, const BehaviourJson& value,
                              FieldContext& ctx) {
            Codec::Read(static_cast<T&>(b).*member, value, ctx);
        };
        type_.fields.push_back(std::move(info));
        return *this;
    }

  private:
    BehaviourType& type_;
};

/// Every behaviour type by name; filled by VM_REGISTER_BEHAVIOUR at start-up.
class BehaviourRegistry {
  public:
    static BehaviourRegistry& Instance();
    BehaviourType& Register(BehaviourType type);
    const BehaviourType* Find(std::string_view name) const;
    const BehaviourType* Find(std::type_index type) const;

  private:
    std::vector<std::unique_ptr<BehaviourType>> types_;
    std::unordered_map<std::string, BehaviourType*> byName_;
    std::unordered_map<std::type_index, BehaviourType*> byType_;
};

template <class T, class Base>
bool RegisterBehaviourType(const char* name) {
    static_assert(std::derived_from<T, StateMachineBehaviour>,
                  "a behaviour derives from StateMachineBehaviour");
    BehaviourType type;
    type.name = name;
    type.type = typeid(T);
    type.baseType =
        std::is_same_v<T, Base> ? std::type_index(typeid(void)) : std::type_index(typeid(Base));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type.create = [] { return std::unique_ptr<StateMachineBehaviour>(new T()); };
    }
    BehaviourType& registered = BehaviourRegistry::Instance().Register(std::move(type));
    if constexpr (requires(FieldList<T> & f) { T::Reflect(f); }) {
        FieldList<T> fields(registered);
        T::Reflect(fields);
    }
    return true;
}

}  // namespace vm

/// Registers a behaviour class under its own name, with `Base` as its parent type.
#define VM_REGISTER_BEHAVIOUR(Type, Base)                                     \
    namespace {                                                               \
    [[maybe_unused]] const bool VM_CONCAT(vmBehaviourRegistered_, __LINE__) = \
        ::vm::RegisterBehaviourType<Type, Base>(#Type);                       \
    }
