/*
 * Defines the object that owns components and answers lookups by C++ type. The searches on
 * children and parents walk the transform tree and apply GetComponent or GetComponents at each
 * object, so they share its rules: destroyed components are skipped and attach order decides who
 * comes first. The Component templates at the end forward to the same lookups on the owning
 * object.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace vm {

class Engine;
class Scene;

/// A thing in the world: a name, a tag, a physics layer, an active flag, a
/// transform and components. Created and destroyed through the engine.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Cached result of this object's own flag combined with its parent's effective state; it can
    // be false while activeSelf() is true.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Dereferences the pointer unchecked, so transform_ must be set before anything walks the
    // hierarchy from this object.
    Transform& transform() const { return *transform_; }
    /// Kept alive across scene loads (root objects only).
    bool persistent() const { return persistent_; }
    int64_t creationOrder() const { return creationOrder_; }

    /// Adds a component; outside of a template build its Awake runs at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, because the unique_ptr is empty afterwards.
        T* raw = component.get();
        // The hooks come from the static type T here, while the overload below takes them from the
        // type record.
        Attach(std::move(component), HookBitsOf<T>());
        return raw;
    }
    /// Adds a component of a registered type by its type record.
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // A component marked destroyed can still sit in the list; lookups treat it as gone.
            if (c->destroyed_) continue;
            // The cast also matches base classes, so asking for a base type returns the first
            // attached component derived from it.
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    /// Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch. If B under A is inactive, B's
        // child C is not visited either, even when C's own flag is true.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        // Active flags are not consulted on the way up, unlike in the search through children.
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // The raw list in attach order; unlike the lookups, it does not filter out components marked
    // destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* FindComponentByTypeName(std::string_view typeName) const;

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject() = default;

    // Appends to one vector shared by the whole recursion, giving the same parent-before-children
    // order as GetComponentInChildren.
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    void RefreshActiveInHierarchy();

    Engine* engine_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Derived from activeSelf_ and the parent; recomputed by RefreshActiveInHierarchy, which
    // notifies the engine only when the value differs.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    int64_t creationOrder_ = 0;
    Transform* transform_ = nullptr;
    // Owns the components. Pointers handed out by AddComponent and the lookups stay valid when the
    // vector grows, since only the unique_ptrs move.
    std::vector<std::unique_ptr<Component>> components_;
};

// Defined below GameObject because the bodies need its complete type, so users of these three
// templates must include this header.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace vm
