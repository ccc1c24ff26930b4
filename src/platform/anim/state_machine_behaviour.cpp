/*
 * Keeps the behaviour types in one process-wide registry, which controller files search by name
 * and types search by type_index to reach their parent. A type's field lookups walk that chain of
 * parents, asking the registry again at each step, so a base may register after the types derived
 * from it.
 */
#include "platform/anim/state_machine_behaviour.h"

#include "platform/anim/animator.h"
#include "platform/core/assert.h"

namespace vm {

Animator* StateMachineBehaviour::animator() const {
    return animator_.Get();
}

GameObject* StateMachineBehaviour::gameObject() const {
    Animator* owner = animator_.Get();
    return owner ? &owner->gameObject() : nullptr;
}

const BehaviourField* BehaviourType::FindField(std::string_view fieldName) const {
    // The most derived type is searched first, so its field hides a base field of the same name.
    for (const BehaviourType* t = this; t; t = t->base()) {
        for (const BehaviourField& f : t->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

std::vector<const BehaviourField*> BehaviourType::AllFields() const {
    std::vector<const BehaviourField*> all;
    for (const BehaviourType* t = this; t; t = t->base()) {
        for (const BehaviourField& f : t->fields) all.push_back(&f);
    }
    return all;
}

const BehaviourType* BehaviourType::base() const {
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return BehaviourRegistry::Instance().Find(baseType);
}

BehaviourRegistry& BehaviourRegistry::Instance() {
    // Built on first use, so registrations that run during static initialisation in other source
    // files find it ready.
    static BehaviourRegistry registry;
    return registry;
}

BehaviourType& BehaviourRegistry::Register(BehaviourType type) {
    // Controller files name classes plainly, without their namespace.
    if (const size_t colon = type.name.rfind("::"); colon != std::string::npos) {
        type.name = type.name.substr(colon + 2);
    }
    VM_ASSERT(!byName_.contains(type.name), "behaviour type ", type.name, " registered twice");
    auto owned = std::make_unique<BehaviourType>(std::move(type));
    BehaviourType* raw = owned.get();
    // The map pointers and the returned reference stay valid as types_ grows, because each type
    // lives in its own allocation.
    types_.push_back(std::move(owned));
    byName_[raw->name] = raw;
    byType_.emplace(raw->type, raw);
    return *raw;
}

const BehaviourType* BehaviourRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const BehaviourType* BehaviourRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

}  // namespace vm
