/*
 * Raises a separate leaf object to a set height. Start works out the target, a taken question mark
 * sets isMoving, and FixedUpdate steps the leaf until it is high enough. Without a leaf nothing
 * moves, though the sound still plays.
 */
#include "mechanisms/railing_door.h"

#include <algorithm>

#include "audio/sound_manager.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(RailingDoor, vm::Component)

void RailingDoor::Reflect(vm::FieldList<RailingDoor>& f) {
    f.Add<QuestionColorField>("questionColor", &RailingDoor::color);
    f.Add("door", &RailingDoor::door);
    f.Add("isMoving", &RailingDoor::isMoving);
    f.Add("topHeight", &RailingDoor::topHeight);
    f.Add("riseSpeed", &RailingDoor::riseSpeed);
    f.Add("topPoint", &RailingDoor::topPoint);
}

void RailingDoor::Start() {
    if (!door) return;
    const vm::Vec3 leaf = door->transform().position();
    startY_ = leaf.y;
    // Replaces any loaded topPoint. The z comes from this object and not from the leaf, so a leaf
    // standing off that z is drawn towards it while rising.
    topPoint = {leaf.x, topHeight, transform().position().z};
}

void RailingDoor::OnQuestionTaken() {
    PlayMechanismSound(&SoundManager::upDownDoorSound);
    isMoving = true;
}

void RailingDoor::FixedUpdate() {
    if (!isMoving || !door) return;
    vm::Transform& leaf = door->transform();
    StepToward(leaf, topPoint, riseSpeed);
    // Height alone ends the move; x and z are not checked.
    if (leaf.position().y >= topPoint.y) isMoving = false;
}

nlohmann::json RailingDoor::MechanismState() const {
    const float y = door ? door->transform().position().y : startY_;
    const float whole = topHeight - startY_;
    // From startY_ 1.3 to topHeight 7.3, a leaf at 4.3 gives 3 / 6 = 0.5. A leaf that starts at or
    // above topHeight has nothing to climb and counts as fully open, which also avoids dividing by
    // zero.
    const float progress = whole > 0 ? std::clamp((y - startY_) / whole, 0.0f, 1.0f) : 1.0f;
    return {{"open", progress >= 1}, {"progress", progress}};
}
