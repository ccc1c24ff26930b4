/*
 * Supplies the reflected fields of three doors that open once, and the open point of the one that
 * can slide sideways. A taken question mark or a lock leads to Open in the shared OnceSlider base,
 * and each door's OpenPoint gives the destination.
 */
#include "mechanisms/question_doors.h"

VM_REGISTER_COMPONENT(SlidingQuestionDoor, OnceSlider)
VM_REGISTER_COMPONENT(UpDownMovingObject, OnceSlider)
VM_REGISTER_COMPONENT(SlidingLockDoor, OnceSlider)

void SlidingQuestionDoor::Reflect(vm::FieldList<SlidingQuestionDoor>& f) {
    // color is declared in QuestionDriven, so its member pointer has that base's type; the field
    // type is named explicitly instead of being left to deduction.
    f.Add<QuestionColorField>("color", &SlidingQuestionDoor::color);
    f.Add("finalPointCoordY", &SlidingQuestionDoor::finalPointCoordY);
    f.Add("isHorizontalDirectionX", &SlidingQuestionDoor::isHorizontalDirectionX);
}

// Replaces one coordinate and keeps the others: with finalPointCoordY 3, (1, 0, 5) becomes (3, 0,
// 5) sideways and (1, 3, 5) otherwise.
vm::Vec3 SlidingQuestionDoor::OpenPoint(vm::Vec3 p) const {
    // The one number is the final x of a door that slides sideways.
    return isHorizontalDirectionX ? vm::Vec3{finalPointCoordY, p.y, p.z}
                                  : vm::Vec3{p.x, finalPointCoordY, p.z};
}

void UpDownMovingObject::Reflect(vm::FieldList<UpDownMovingObject>& f) {
    f.Add("finalPointCoordY", &UpDownMovingObject::finalPointCoordY);
    f.Add<QuestionColorField>("color", &UpDownMovingObject::color);
}

void SlidingLockDoor::Reflect(vm::FieldList<SlidingLockDoor>& f) {
    f.Add("finalPointCoordY", &SlidingLockDoor::finalPointCoordY);
}
