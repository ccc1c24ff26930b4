#pragma once
// The component registry: each component type registers once with its fields. The
// same field list configures templates from JSON, serves automation get/set and
// names what was expected in error messages.
//
//   class Door : public vm::Component {
//   public:
//       float speed = 1;
//       vm::Ref<vm::GameObject> panel;
//       static void Reflect(vm::FieldList<Door>& f) { f.Add("speed", &Door::speed); f.Add("panel",
//       &Door::panel); }
//   };
//   VM_REGISTER_COMPONENT(Door, vm::Component);   // in door.cpp

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/text.h"

namespace vm {

using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    FieldKind kind;
    std::string expected;  // what a value must look like, for messages
    std::function<Json(const Component&)> read;
    /// Throws FieldError when the value does not fit.
    std::function<void(Component&, const Json&, FieldContext&)> write;
    /// A live value with no setter (a body's sleep): `write` refuses every value.
    bool readOnly = false;
    /// Decodes a value once, when a definition is parsed, through this field of a
    /// scratch component; throws FieldError as `write` does.
    std::function<std::shared_ptr<const FieldValue>(Component& scratch, const Json&, FieldContext&)>
        decode;
    /// Sets this field of a copy to a decoded value; references resolve through `ctx`.
    std::function<void(Component&, const FieldValue&, FieldContext&)> apply;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    unsigned hooks = 0;
    std::vector<FieldInfo> fields;

    /// Own fields first, then the base types' fields.
    const FieldInfo* FindField(std::string_view fieldName) const;
    std::vector<const FieldInfo*> AllFields() const;
    const ComponentType* base() const;
    bool IsA(const ComponentType& other) const;
};

template <class T>
class FieldList {
  public:
    explicit FieldList(ComponentType& type) : type_(type) {}
    template <class V>
    FieldList& Add(std::string name, V T::*member) {
        using Codec = FieldCodec<V>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Codec::kKind;
        info.expected = Codec::Expected();
        info.read = [member](const Component& c) {
            return Codec::Write(static_cast<const T&>(c).*member);
        };
        info.write = [member](Component& c, const Json& value, FieldContext& ctx) {
            Codec::Read(static_cast<T&>(c).*member, value, ctx);
        };
        using Store = FieldStore<V>;
        info.decode = [member](Component& c, const Json& value,
                               FieldContext& ctx) -> std::shared_ptr<const FieldValue> {
            return std::make_shared<StoredValue<typename Store::Stored>>(
                Store::Decode(static_cast<T&>(c).*member, value, ctx));
        };
        info.apply = [member](Component& c, const FieldValue& value, FieldContext& ctx) {
            Store::Apply(static_cast<T&>(c).*member,
                         static_cast<const StoredValue<typename Store::Stored>&>(value).value, ctx);
        };
        type_.fields.push_back(std::move(info));
        return *this;
    }

    /// A field read and written through the component's accessors, for values whose
    /// live form is not a stored member (a body's velocity lives in the physics world)
    /// or whose change must act. The setter runs on detached copies too (templates
    /// check their values on one), so it may only record. References cannot be
    /// accessor fields: they resolve after the whole copy exists.
    template <class R, class P>
    FieldList& Add(std::string name, R (T::*getter)() const, void (T::*setter)(P)) {
        using V = std::remove_cvref_t<R>;
        using Codec = FieldCodec<V>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<P>>, "getter and setter of one type");
        static_assert(
            Codec::kKind != FieldKind::ObjectRef && Codec::kKind != FieldKind::ComponentRef,
            "references are stored fields");
        FieldInfo info = Accessed<V>(std::move(name), getter);
        info.write = [getter, setter](Component& c, const Json& value, FieldContext& ctx) {
            T& self = static_cast<T&>(c);
            V v = (self.*getter)();  // partial forms keep the parts they leave out
            Codec::Read(v, value, ctx);
            (self.*setter)(std::move(v));
        };
        info.decode = [getter, setter](Component& c, const Json& value,
                                       FieldContext& ctx) -> std::shared_ptr<const FieldValue> {
            T& self = static_cast<T&>(c);
            V v = (self.*getter)();
            Codec::Read(v, value, ctx);
            (self.*setter)(v);
            return std::make_shared<StoredValue<V>>(std::move(v));
        };
        info.apply = [setter](Component& c, const FieldValue& value, FieldContext&) {
            (static_cast<T&>(c).*setter)(static_cast<const StoredValue<V>&>(value).value);
        };
        type_.fields.push_back(std::move(info));
        return *this;
    }

    /// A live value that can be read but not set.
    template <class R>
    FieldList& AddReadOnly(std::string name, R (T::*getter)() const) {
        FieldInfo info = Accessed<std::remove_cvref_t<R>>(std::move(name), getter);
        info.readOnly = true;
        info.write = [field = info.name](Component&, const Json&, FieldContext&) {
            throw FieldError(Concat("no value: ", field, " can be read, not set"));
        };
        info.decode = [write = info.write](Component& c, const Json& value, FieldContext& ctx) {
            write(c, value, ctx);  // refuses
            return std::shared_ptr<const FieldValue>();
        };
        info.apply = [](Component&, const FieldValue&, FieldContext&) {};
        type_.fields.push_back(std::move(info));
        return *this;
    }

  private:
    template <class V, class Getter>
    static FieldInfo Accessed(std::string name, Getter getter) {
        using Codec = FieldCodec<V>;
        FieldInfo info;
        info.name = std::move(name);
        info.kind = Codec::kKind;
        info.expected = Codec::Expected();
        info.read = [getter](const Component& c) {
            return Codec::Write((static_cast<const T&>(c).*getter)());
        };
        return info;
    }

    ComponentType& type_;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();
    ComponentType& Register(ComponentType type);
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    std::vector<const ComponentType*> All() const;

  private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

template <class T, class Base>
bool RegisterComponentType(const char* name) {
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    type.baseType =
        std::is_same_v<T, Base> ? std::type_index(typeid(void)) : std::type_index(typeid(Base));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        type.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    type.hooks = HookBitsOf<T>();
    ComponentType& registered = ComponentRegistry::Instance().Register(std::move(type));
    if constexpr (requires(FieldList<T> & f) { T::Reflect(f); }) {
        FieldList<T> fields(registered);
        T::Reflect(fields);
    }
    return true;
}

}  // namespace vm

#define VM_CONCAT_INNER(a, b) a##b
#define VM_CONCAT(a, b) VM_CONCAT_INNER(a, b)
/// Registers a component class under its own name, with `Base` as its parent type.
#define VM_REGISTER_COMPONENT(Type, Base)                            \
    namespace {                                                      \
    [[maybe_unused]] const bool VM_CONCAT(vmRegistered_, __LINE__) = \
        ::vm::RegisterComponentType<Type, Base>(#Type);              \
    }

#include "platform/core/game_object.h"

namespace vm {

namespace detail {

/// Points `target` at what `named` names, looked up through `ctx`; reports what
/// does not resolve and leaves the field empty.
template <class T>
void ResolveRef(Ref<T>& target, const RefTarget& named, const FieldContext& ctx) {
    if (named.none) {
        target.Reset();
        return;
    }
    GameObject* object = nullptr;
    if (!named.path.empty() && ctx.findObject) object = ctx.findObject(named.path);
    if (named.path.empty() && ctx.findById) object = ctx.findById(named.id);
    if (!object) {
        if (ctx.reportError) ctx.reportError(Concat(named.where, ": no object ", RefName(named)));
        return;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        target.Reset(object);
    } else {
        // A named component that is missing leaves the field empty: another
        // component of the same base type would be a silent wrong answer.
        T* found = named.component.empty()
                       ? object->GetComponent<T>()
                       : dynamic_cast<T*>(object->FindComponentByTypeName(named.component));
        if (!found) {
            if (ctx.reportError)
                ctx.reportError(
                    Concat(named.where, ": object ", RefName(named), " has no fitting component"));
            return;
        }
        target.Reset(found);
    }
}

}  // namespace detail

template <class T>
RefTarget FieldStore<Ref<T>>::Decode(Ref<T>&, const nlohmann::json& j, FieldContext& ctx) {
    RefTarget named;
    named.where = Concat(ctx.file, ": ", ctx.jsonPath);
    if (j.is_null()) {
        named.none = true;
        return named;
    }
    const bool byPath = j.is_object() && j.contains("ref") && j["ref"].is_string();
    const bool byId = j.is_object() && j.contains("id") && j["id"].is_number_integer();
    if (!byPath && !byId) throw FieldError(FieldCodec<Ref<T>>::Expected());
    // A named component type is checked with the data, not when a copy is built.
    if (j.contains("component")) {
        if (!j["component"].is_string() ||
            !ComponentRegistry::Instance().Find(j["component"].get<std::string>())) {
            throw FieldError(FieldCodec<Ref<T>>::Expected() +
                             " naming a registered component type");
        }
        named.component = j["component"].get<std::string>();
    }
    if (byPath) {
        named.path = j["ref"].get<std::string>();
    } else {
        named.id = j["id"].get<int64_t>();
    }
    return named;
}

template <class T>
void FieldStore<Ref<T>>::Apply(Ref<T>& member, const RefTarget& stored, FieldContext& ctx) {
    const FieldContext* lookups = &ctx;
    ctx.Defer([target = &member, named = &stored, lookups] {
        detail::ResolveRef(*target, *named, *lookups);
    });
}

template <class T>
void FieldCodec<Ref<T>>::Read(Ref<T>& r, const nlohmann::json& j, FieldContext& ctx) {
    // Values written one at a time (automation, behaviours) keep their own copy of
    // what they name and of the look-ups until the reference resolves.
    auto named = std::make_shared<const RefTarget>(FieldStore<Ref<T>>::Decode(r, j, ctx));
    auto lookups = std::make_shared<const FieldContext>(FieldContext{
        ctx.file, ctx.jsonPath, ctx.findObject, ctx.findById, nullptr, ctx.reportError});
    ctx.Defer([target = &r, named, lookups] { detail::ResolveRef(*target, *named, *lookups); });
}

}  // namespace vm
