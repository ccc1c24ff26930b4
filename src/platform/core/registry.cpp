/*
 * Keeps one ComponentType per registered class and answers look-ups by name or C++ type. Types
 * link to their parents by type_index, and field searches and IsA walk that chain through the
 * registry. Registration runs from static initialisers, so the chain is complete only once they
 * have all run.
 */
#include "platform/core/registry.h"

#include <cassert>

namespace vm {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    // The walk starts at the most derived type, so a field there hides a base field of the same
    // name; AllFields lists both.
    for (const ComponentType* t = this; t; t = t->base()) {
        for (const FieldInfo& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
    std::vector<const FieldInfo*> all;
    for (const ComponentType* t = this; t; t = t->base()) {
        for (const FieldInfo& f : t->fields) all.push_back(&f);
    }
    return all;
}

// Looked up on each call, not stored, because a class may register before its parent does. An
// unregistered parent ends the chain.
const ComponentType* ComponentType::base() const {
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return ComponentRegistry::Instance().Find(baseType);
}

bool ComponentType::IsA(const ComponentType& other) const {
    for (const ComponentType* t = this; t; t = t->base()) {
        if (t == &other) return true;
    }
    return false;
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Register(ComponentType type) {
    // "vm::Rigidbody" registers as "Rigidbody": data files name classes plainly.
    if (const size_t colon = type.name.rfind("::"); colon != std::string::npos) {
        type.name = type.name.substr(colon + 2);
    }
    assert(!byName_.contains(type.name) && "component type registered twice");
    // Each type has its own heap allocation, so the pointers in both maps and the returned
    // reference survive growth of types_. RegisterComponentType adds the fields through that
    // reference afterwards.
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType* raw = owned.get();
    types_.push_back(std::move(owned));
    byName_[raw->name] = raw;
    byType_.emplace(raw->type, raw);
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// The order is that of registration, which is not fixed across source files.
std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> all;
    for (const auto& t : types_) all.push_back(t.get());
    return all;
}

}  // namespace vm
