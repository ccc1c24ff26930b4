/*
 * Converts the hinge's motor, limit and spring records to and from JSON, and connects the
 * component to the current engine's physics system. Each Read fills a fresh local record through
 * ReadRecord, which throws FieldError on the first bad key, and assigns it to the target at the
 * end. Enabling and disabling the component adds it to and removes it from the physics system,
 * which also answers for its angle and speed.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace vm {
namespace {

/// Reads the keys of a small record; each must be a number or, for `flag`, a bool.
template <class F>
void ReadRecord(const nlohmann::json& j, const std::string& expected, F&& read) {
    if (!j.is_object()) throw FieldError(expected);
    for (const auto& [key, value] : j.items()) {
        // The callback returns false both for a key it doesn't know and for a value of the wrong
        // type, so one message covers both.
        if (!read(key, value))
            throw FieldError(expected + " (unknown or wrong key \"" + key + "\")");
    }
}

// Accepts whole numbers as well as fractions, so 3 reads as 3.0f. On false, `out` is untouched.
bool ReadFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

}  // namespace

nlohmann::json FieldCodec<JointMotor>::Write(const JointMotor& m) {
    return {{"targetVelocity", m.targetVelocity}, {"force", m.force}, {"freeSpin", m.freeSpin}};
}

void FieldCodec<JointMotor>::Read(JointMotor& m, const nlohmann::json& j, FieldContext&) {
    // Starts from the defaults, not from `m`: reading {"force": 5} over a motor with
    // targetVelocity 90 gives force 5 and targetVelocity 0.
    JointMotor out;
    ReadRecord(j, Expected(), [&](const std::string& key, const nlohmann::json& v) {
        if (key == "targetVelocity") return ReadFloat(v, out.targetVelocity);
        if (key == "force") return ReadFloat(v, out.force);
        // A freeSpin that isn't a bool falls through to the false below and is rejected like an
        // unknown key.
        if (key == "freeSpin" && v.is_boolean()) {
            out.freeSpin = v.get<bool>();
            return true;
        }
        return false;
    });
    // Reached only when the whole record was accepted; a throw above leaves `m` as it was.
    m = out;
}

nlohmann::json FieldCodec<JointLimits>::Write(const JointLimits& l) {
    return {{"min", l.min}, {"max", l.max}, {"bounciness", l.bounciness}};
}

void FieldCodec<JointLimits>::Read(JointLimits& l, const nlohmann::json& j, FieldContext&) {
    JointLimits out;
    ReadRecord(j, Expected(), [&](const std::string& key, const nlohmann::json& v) {
        if (key == "min") return ReadFloat(v, out.min);
        if (key == "max") return ReadFloat(v, out.max);
        if (key == "bounciness") return ReadFloat(v, out.bounciness);
        return false;
    });
    l = out;
}

nlohmann::json FieldCodec<JointSpring>::Write(const JointSpring& s) {
    return {{"spring", s.spring}, {"damper", s.damper}, {"targetPosition", s.targetPosition}};
}

void FieldCodec<JointSpring>::Read(JointSpring& s, const nlohmann::json& j, FieldContext&) {
    JointSpring out;
    ReadRecord(j, Expected(), [&](const std::string& key, const nlohmann::json& v) {
        if (key == "spring") return ReadFloat(v, out.spring);
        if (key == "damper") return ReadFloat(v, out.damper);
        if (key == "targetPosition") return ReadFloat(v, out.targetPosition);
        return false;
    });
    s = out;
}

float HingeJoint::angle() const {
    return PhysicsSystem::Current().HingeAngle(*this);
}
float HingeJoint::velocity() const {
    return PhysicsSystem::Current().HingeVelocity(*this);
}

void HingeJoint::OnEnable() {
    PhysicsSystem::Current().Add(*this);
}
void HingeJoint::OnDisable() {
    PhysicsSystem::Current().Remove(*this);
}

void HingeJoint::Reflect(FieldList<HingeJoint>& f) {
    f.Add("connectedBody", &HingeJoint::connectedBody);
    f.Add("anchor", &HingeJoint::anchor);
    f.Add("axis", &HingeJoint::axis);
    // The switch is a field apart from its record, so turning limits off keeps their numbers.
    f.Add("useLimits", &HingeJoint::useLimits);
    f.Add("limits", &HingeJoint::limits);
    f.Add("useSpring", &HingeJoint::useSpring);
    f.Add("spring", &HingeJoint::spring);
    f.Add("useMotor", &HingeJoint::useMotor);
    f.Add("motor", &HingeJoint::motor);
}

VM_REGISTER_COMPONENT(HingeJoint, Component)

}  // namespace vm
