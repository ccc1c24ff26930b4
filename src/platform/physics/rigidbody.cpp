/*
 * Collects what game code asks of a body and leaves the motion itself to PhysicsSystem. Velocity
 * writes, forces, move targets and sleep calls only store values, flags and sums for the next
 * step, while SetPosition acts at once on the transform. Reads go the other way: velocities and
 * sleep state come from the world while entry_ is set, position and rotation from the transform.
 * The codec at the top turns constraint data into flag bits.
 */
#include "platform/physics/rigidbody.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_system.h"

namespace vm {
namespace {

// The combined names sit beside the single flags because Read ORs whole masks, so overlapping
// entries in a list do no harm. "None" adds no bits but still counts as a known name.
constexpr std::array<std::pair<std::string_view, uint32_t>, 10> kConstraintNames = {{
    {"FreezePositionX", kFreezePositionX},
    {"FreezePositionY", kFreezePositionY},
    {"FreezePositionZ", kFreezePositionZ},
    {"FreezeRotationX", kFreezeRotationX},
    {"FreezeRotationY", kFreezeRotationY},
    {"FreezeRotationZ", kFreezeRotationZ},
    {"FreezePosition", kFreezePosition},
    {"FreezeRotation", kFreezeRotation},
    {"FreezeAll", kFreezeAll},
    {"None", kFreezeNone},
}};

}  // namespace

std::string FieldCodec<RigidbodyConstraintSet>::Expected() {
    return "a flag number or a list of FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, "
           "FreezeRotation, FreezeAll";
}

void FieldCodec<RigidbodyConstraintSet>::Read(RigidbodyConstraintSet& c, const nlohmann::json& j,
                                              FieldContext&) {
    // The signed test lets in integers that the JSON value holds as signed but that are not
    // negative. Fractions fail here and, not being arrays, are refused below.
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
        const auto bits = j.get<unsigned long long>();
        // The valid flags are bits 1 to 6, 126 together. So 112 (16 + 32 + 64) freezes all
        // rotation, while 1 and 128 are refused. The check runs on the wide type, before the cast
        // could cut off high bits.
        if (bits & ~static_cast<unsigned long long>(kFreezeAll)) throw FieldError(Expected());
        c.bits = static_cast<uint32_t>(bits);
        return;
    }
    if (!j.is_array()) throw FieldError(Expected());
    // Bits gather in a local, so a bad item throws and leaves c as it was. ["FreezePositionY",
    // "FreezeRotation"] gives 4 | 112 = 116, and an empty list gives 0.
    uint32_t bits = 0;
    for (const auto& item : j) {
        bool known = false;
        for (const auto& [name, flag] : kConstraintNames) {
            if (item.is_string() && item.get<std::string>() == name) {
                bits |= flag;
                known = true;
            }
        }
        if (!known) throw FieldError(Expected());
    }
    c.bits = bits;
}

Vec3 Rigidbody::velocity() const {
    // A body outside the world (a template's copy being checked) answers what it was given.
    if (!entry_) return velocity_;
    return PhysicsSystem::Current().BodyVelocity(*this);
}

void Rigidbody::SetVelocity(Vec3 v) {
    velocity_ = v;
    // The flag tells a velocity deliberately set to zero from one that was not set at all.
    velocityWritten_ = true;
}

Vec3 Rigidbody::angularVelocity() const {
    if (!entry_) return angularVelocity_;
    return PhysicsSystem::Current().BodyAngularVelocity(*this);
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    angularVelocity_ = w;
    angularVelocityWritten_ = true;
}

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(Vec3 p) {
    moveTarget_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(Quat q) {
    // Scaled or drifted quaternions are brought back to unit length, as a rotation needs; a zero
    // quaternion has no direction to keep.
    rotationTarget_ = glm::normalize(q);
    hasRotationTarget_ = true;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Mass is read at the call, so changing it later in the same step does not rescale
            // what is already summed.
            pendingForce_ += force * mass;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            pendingTorque_ += torque;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the transform's position. A force of (0, 0, 10) applied one metre
    // along +x gives a torque of (0, -10, 0).
    AddTorque(glm::cross(worldPoint - transform().position(), force), mode);
}

void Rigidbody::SetPosition(Vec3 p) {
    transform().SetPosition(p);
}

bool Rigidbody::IsSleeping() const {
    return entry_ && PhysicsSystem::Current().BodySleeping(*this);
}

void Rigidbody::Sleep() {
    // Sleep and WakeUp clear each other's request, so the last call before the step wins.
    sleepRequested_ = true;
    wakeRequested_ = false;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
}

void Rigidbody::OnEnable() {
    PhysicsSystem::Current().Add(*this);
}
void Rigidbody::OnDisable() {
    PhysicsSystem::Current().Remove(*this);
}

void Rigidbody::Reflect(FieldList<Rigidbody>& f) {
    f.Add("mass", &Rigidbody::mass);
    f.Add("drag", &Rigidbody::drag);
    f.Add("angularDrag", &Rigidbody::angularDrag);
    f.Add("useGravity", &Rigidbody::useGravity);
    f.Add("isKinematic", &Rigidbody::isKinematic);
    f.Add("constraints", &Rigidbody::constraints);
    // The world owns the live motion: reads ask the body, writes reach it at the next step.
    f.Add("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    f.Add("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    f.AddReadOnly("isSleeping", &Rigidbody::IsSleeping);
}

VM_REGISTER_COMPONENT(Rigidbody, Component)

}  // namespace vm
