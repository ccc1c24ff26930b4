#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {

class Rigidbody;

/// Drives a hinge at `targetVelocity` degrees per second with at most `force`.
struct JointMotor {
    float targetVelocity = 0;
    float force = 0;
    bool freeSpin = false;
    bool operator==(const JointMotor&) const = default;
};

/// The hinge's travel in degrees from where it started.
struct JointLimits {
    float min = 0;
    float max = 0;
    float bounciness = 0;
    bool operator==(const JointLimits&) const = default;
};

/// Pulls the hinge toward `targetPosition` degrees.
struct JointSpring {
    float spring = 0;
    float damper = 0;
    float targetPosition = 0;
    bool operator==(const JointSpring&) const = default;
};

template <>
struct FieldCodec<JointMotor> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static std::string Expected() {
        return "{\"targetVelocity\": number, \"force\": number, \"freeSpin\": bool}";
    }
    static nlohmann::json Write(const JointMotor& m);
    static void Read(JointMotor& m, const nlohmann::json& j, FieldContext&);
};
template <>
struct FieldCodec<JointLimits> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static std::string Expected() {
        return "{\"min\": degrees, \"max\": degrees, \"bounciness\": number}";
    }
    static nlohmann::json Write(const JointLimits& l);
    static void Read(JointLimits& l, const nlohmann::json& j, FieldContext&);
};
template <>
struct FieldCodec<JointSpring> {
    static constexpr FieldKind kKind = FieldKind::Record;
    static std::string Expected() {
        return "{\"spring\": number, \"damper\": number, \"targetPosition\": degrees}";
    }
    static nlohmann::json Write(const JointSpring& s);
    static void Read(JointSpring& s, const nlohmann::json& j, FieldContext&);
};

namespace detail {
struct JointEntry;
class PhysicsWorld;
}  // namespace detail

/// Joins this object's Rigidbody to `connectedBody` (or to the world when empty)
/// so that it turns only about `axis` through `anchor` (both in this object's
/// space). Angles are in degrees, positive by the right-hand rule about the axis
/// as it stands in world space. The settings are plain values: read one, change
/// it, assign it back (`JointMotor m = hinge->motor; m.targetVelocity *= -1;
/// hinge->motor = m;`); the world applies them before each step.
class HingeJoint : public Component {
  public:
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};
    bool useLimits = false;
    JointLimits limits;
    bool useSpring = false;
    JointSpring spring;
    bool useMotor = false;
    JointMotor motor;

    /// The current angle in degrees from the start pose (0 before the first step).
    float angle() const;
    /// The current turning speed in degrees per second.
    float velocity() const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(FieldList<HingeJoint>& f);

  private:
    friend class PhysicsSystem;
    friend class detail::PhysicsWorld;
    detail::JointEntry* entry_ = nullptr;
};

}  // namespace vm
