/*
 * Holds a ladder still by keeping its hinge motor off until the question is taken, then runs the
 * motor and turns the winches each frame until the ladder has swung far enough.
 */
#include "mechanisms/falling_ladder.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/hinge_joint.h"

VM_REGISTER_COMPONENT(FallingLadder, vm::Component)

void FallingLadder::Reflect(vm::FieldList<FallingLadder>& f) {
    f.Add("rotatingObjects", &FallingLadder::rotatingObjects);
    f.Add("rotationSpeed", &FallingLadder::rotationSpeed);
    f.Add("ladder", &FallingLadder::ladder);
    f.Add<QuestionColorField>("questionColor", &FallingLadder::color);
    f.Add("isFalling", &FallingLadder::isFalling);
}

void FallingLadder::Awake() {
    if (ladder) ladder->useMotor = false;
}

void FallingLadder::OnQuestionTaken() {
    if (ladder) ladder->useMotor = true;
    isFalling = true;
}

void FallingLadder::Update() {
    if (!isFalling) return;
    const float turn = rotationSpeed * vm::Time::deltaTime();
    for (const auto& winch : rotatingObjects) {
        if (winch) winch->transform().Rotate({0, 0, turn});
    }
    // For a turn about x alone, the quaternion's x is the sine of half the angle, so 0.45 means
    // about 53 degrees. Only the winches stop here; the motor stays on.
    if (ladder && ladder->transform().localRotation().x >= kFallenQuaternionX) isFalling = false;
}

nlohmann::json FallingLadder::MechanismState() const {
    return {{"falling", isFalling}, {"released", triggered()}};
}
