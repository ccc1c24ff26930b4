#pragma once
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace vm {

class GameObject;
class Transform;
class Collider;
class Collision;
struct ComponentType;

/// Base of every behaviour attached to a game object. The engine calls the hooks in
/// the order of the frame loop; a disabled component gets no update hooks and an
/// inactive object gets nothing.
class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// The registered type (name and fields); nullptr for an unregistered class.
    const ComponentType* type() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Runs a timed sequence owned by this component: it runs to its first wait now,
    /// and ends when stopped, when the sequence returns, or when this component is
    /// destroyed or its object deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Hooks. Awake runs during creation; Start on the first frame before Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    /// Which of the per-frame hooks a class overrides; the engine lists only those.
    enum HookBits : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool waitingForBuild_ = false;  // created inside an open build batch
    unsigned hooks_ = 0;
};

/// Hook bits of T, found at compile time by whether T overrides the hook.
template <class T>
constexpr unsigned HookBitsOf() {
    unsigned bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        bits |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        bits |= Component::kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        bits |= Component::kLateUpdate;
    return bits;
}

}  // namespace vm
