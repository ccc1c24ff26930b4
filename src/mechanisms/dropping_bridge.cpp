#include "mechanisms/dropping_bridge.h"

#include "platform/core/game_object.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(DroppingBridge, vm::Component)

void DroppingBridge::Reflect(vm::FieldList<DroppingBridge>& f) {
    f.Add("bridgeSections", &DroppingBridge::bridgeSections);
    f.Add("liftVelocity", &DroppingBridge::liftVelocity);
    f.Add("liftForce", &DroppingBridge::liftForce);
}

void DroppingBridge::HeroOnButton() {
    dropped_ = true;
    for (const auto& section : bridgeSections) {
        if (!section) continue;
        if (auto* body = section->GetComponent<vm::Rigidbody>()) body->isKinematic = false;
        if (auto* hinge = section->GetComponent<vm::HingeJoint>()) {
            hinge->motor = vm::JointMotor{};
            hinge->useMotor = false;
        }
    }
}

void DroppingBridge::HeroNotOnButton() {
    dropped_ = false;
    for (const auto& section : bridgeSections) {
        if (!section) continue;
        if (auto* hinge = section->GetComponent<vm::HingeJoint>()) {
            hinge->motor = vm::JointMotor{liftVelocity, liftForce, false};
            hinge->useMotor = true;
        }
    }
}

nlohmann::json DroppingBridge::MechanismState() const {
    return {{"dropped", dropped_}, {"sections", bridgeSections.size()}};
}
