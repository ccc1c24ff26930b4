/*
 * Attaches components to objects and keeps the cached active state of a hierarchy up to date.
 * Adding a component ends in Attach, which takes ownership and then notifies the engine. A change
 * of the active flag is pushed down the subtree, and the engine hears about each object whose
 * effective state flipped.
 */
#include "platform/core/game_object.h"

#include "platform/core/assert.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace vm {

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    VM_ASSERT(engine_, "components are added to objects made by an engine");
    Component& c = *component;
    c.gameObject_ = this;
    c.hooks_ = hooks;
    components_.push_back(std::move(component));
    // Must come last: code the engine runs from here can already reach the object through the
    // component and find the component on the object.
    engine_->OnComponentAttached(c);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    VM_ASSERT(type.create, "abstract component type ", type.name, " cannot be added");
    auto component = type.create();
    Component* raw = component.get();
    Attach(std::move(component), type.hooks);
    return raw;
}

Component* GameObject::FindComponentByTypeName(std::string_view typeName) const {
    const ComponentType* wanted = ComponentRegistry::Instance().Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        const ComponentType* t = c->type();
        if (t && t->IsA(*wanted)) return c.get();
    }
    return nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    // Reads the parent's cached flag, so a parent has to be updated before its children, as the
    // recursion below does.
    const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        engine_->OnActiveChanged(*this);
    }
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace vm
