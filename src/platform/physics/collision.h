#pragma once
#include <vector>

#include "platform/core/math.h"

namespace vm {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point of a contact, seen from the receiving collider.
struct ContactPoint {
    Vec3 point{0};
    /// Points from the other collider toward this one.
    Vec3 normal{0, 1, 0};
    /// Negative while the shapes overlap.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What a contact callback learns about the other side. Pointers are valid for the
/// call only; keep a Ref to hold on to anything.
class Collision {
  public:
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    /// The other side's body (null for a static collider).
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    int layer = 0;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
    /// This side's velocity minus the other side's, from before the step.
    Vec3 relativeVelocity{0};
    /// Sum of the solver's normal impulses over the contacts (N·s).
    float impulse = 0;

    const ContactPoint& GetContact(size_t index) const { return contacts.at(index); }
    size_t contactCount() const { return contacts.size(); }
};

}  // namespace vm
