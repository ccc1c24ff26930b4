#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace vm {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Which axes a body may not move along or turn about (bit flags).
enum RigidbodyConstraints : uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// A constraint set as written in data: a number or a list of flag names
/// ("FreezeRotationX" … "FreezeRotation", "FreezePosition", "FreezeAll").
struct RigidbodyConstraintSet {
    uint32_t bits = kFreezeNone;
    bool Has(RigidbodyConstraints c) const { return (bits & c) == c; }
    bool operator==(const RigidbodyConstraintSet&) const = default;
};

template <>
struct FieldCodec<RigidbodyConstraintSet> {
    static constexpr FieldKind kKind = FieldKind::Int;
    static std::string Expected();
    static nlohmann::json Write(const RigidbodyConstraintSet& c) { return c.bits; }
    static void Read(RigidbodyConstraintSet& c, const nlohmann::json& j, FieldContext&);
};

namespace detail {
struct BodyEntry;
class PhysicsWorld;
}  // namespace detail

/// A body the physics world moves: it takes the colliders of its object and of its
/// children (down to the next Rigidbody) as one compound shape. Fields may change
/// at any time; the world picks them up before its next step.
///
/// Forces and impulses act at the next step. A kinematic body follows its
/// transform (or MovePosition) and pushes dynamic ones without being pushed.
/// Setting the transform of a body is a teleport: it keeps no velocity from
/// before unless the velocity was set since the last step.
class Rigidbody : public Component {
  public:
    float mass = 1;
    /// Linear drag (1/s): each step the velocity loses drag × step of itself.
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraintSet constraints;

    /// World velocity in m/s.
    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    /// World angular velocity in radians per second.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);
    Vec3 position() const;
    Quat rotation() const;

    /// Dynamic bodies move toward `p` by velocity during the next step, so walls
    /// stop them; with gravity on, only the horizontal part is used and the
    /// vertical motion stays under gravity. Kinematic bodies travel to `p` in the
    /// step and carry what rests on them.
    void MovePosition(Vec3 p);
    void MoveRotation(Quat q);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Sets the position at once, like a teleport (the transform follows).
    void SetPosition(Vec3 p);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(FieldList<Rigidbody>& f);

  private:
    friend class PhysicsSystem;
    friend class detail::PhysicsWorld;
    friend struct detail::BodyEntry;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    bool velocityWritten_ = false;
    bool angularVelocityWritten_ = false;
    // Accumulated until the next step, as impulses (N·s) and velocity changes.
    Vec3 pendingForce_{0};
    Vec3 pendingTorque_{0};
    Vec3 pendingImpulse_{0};
    Vec3 pendingAngularImpulse_{0};
    Vec3 pendingVelocityChange_{0};
    Vec3 pendingAngularVelocityChange_{0};
    bool hasMoveTarget_ = false;
    Vec3 moveTarget_{0};
    bool hasRotationTarget_ = false;
    Quat rotationTarget_{1, 0, 0, 0};
    bool sleepRequested_ = false;
    bool wakeRequested_ = false;
    detail::BodyEntry* entry_ = nullptr;  // set by the physics system while in the world
};

}  // namespace vm
