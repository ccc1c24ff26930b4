/*
 * Moves a grille between two heights in its parent's space. The tile's two calls both go through
 * Drive, which picks the direction and starts the motion; FixedUpdate then steps towards that end
 * and stops on arrival. Start has to set both ends before the first step.
 */
#include "mechanisms/railing_horizontal_door.h"

#include "audio/sound_manager.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(RailingHorizontalDoor, vm::Component)

void RailingHorizontalDoor::Reflect(vm::FieldList<RailingHorizontalDoor>& f) {
    f.Add("speed", &RailingHorizontalDoor::speed);
    f.Add("closedHeight", &RailingHorizontalDoor::closedHeight);
    f.Add("openedHeight", &RailingHorizontalDoor::openedHeight);
    f.Add("closedPosition", &RailingHorizontalDoor::closedPosition);
    f.Add("openedPosition", &RailingHorizontalDoor::openedPosition);
    f.Add("isOpening", &RailingHorizontalDoor::isOpening);
    f.Add("isMoving", &RailingHorizontalDoor::isMoving);
}

void RailingHorizontalDoor::Start() {
    const vm::Vec3 p = transform().localPosition();
    // Both ends keep the starting x and z, so only the height changes. They replace any values
    // loaded for these two fields.
    closedPosition = {p.x, closedHeight, p.z};
    openedPosition = {p.x, openedHeight, p.z};
}

// Needs no position of its own: FixedUpdate picks the target afresh each step and moves on from
// the current place, so a call halfway simply reverses the grille. The sound plays on each call,
// even if the direction stays the same.
void RailingHorizontalDoor::Drive(bool opening) {
    PlayMechanismSound(&SoundManager::upDownDoorSound);
    isOpening = opening;
    isMoving = true;
}

void RailingHorizontalDoor::FixedUpdate() {
    if (!isMoving) return;
    const vm::Vec3 target = isOpening ? openedPosition : closedPosition;
    const vm::Vec3 next =
        vm::MoveTowards(transform().localPosition(), target, speed * vm::Time::deltaTime());
    transform().SetLocalPosition(next);
    // The exact comparison relies on MoveTowards returning the target itself once the rest is
    // within one step. At speed 1 and a 0.02 s step, the last 0.01 units end the move.
    if (next == target) isMoving = false;
}

nlohmann::json RailingHorizontalDoor::MechanismState() const {
    const float progress =
        TravelProgress(closedPosition, openedPosition, transform().localPosition());
    // "opening" is the last direction asked for and stays true after arrival, while "open" needs
    // the full travel.
    return {{"open", progress >= 1}, {"progress", progress}, {"opening", isOpening}};
}
