/*
 * Moves one door section between its starting position and finalPoint. Opening takes a single step
 * per call, so its caller has to repeat it until isMoving turns false; this code clears that flag
 * but does not set it.
 */
#include "mechanisms/sliding_door_section_jewels.h"

#include "mechanisms/mechanism_support.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SlidingDoorSectionJewels, vm::Component)

void SlidingDoorSectionJewels::Reflect(vm::FieldList<SlidingDoorSectionJewels>& f) {
    f.Add("finalPoint", &SlidingDoorSectionJewels::finalPoint);
    f.Add("speed", &SlidingDoorSectionJewels::speed);
    f.Add("initialPosition", &SlidingDoorSectionJewels::initialPosition);
    f.Add("isMoving", &SlidingDoorSectionJewels::isMoving);
    f.Add("isOpened", &SlidingDoorSectionJewels::isOpened);
}

void SlidingDoorSectionJewels::Awake() {
    // The world position that closing returns to, so it must be stored before the first step.
    initialPosition = transform().position();
}

void SlidingDoorSectionJewels::Opening(bool isOpenning) {
    // Until the section arrives, both flags stay as they were.
    if (!StepToward(transform(), isOpenning ? finalPoint : initialPosition, speed)) return;
    isMoving = false;
    // Set only on reaching finalPoint, and a later closing leaves it set, so "open" can be true
    // while progress is below 1.
    if (isOpenning) isOpened = true;
}

nlohmann::json SlidingDoorSectionJewels::MechanismState() const {
    const float progress = TravelProgress(initialPosition, finalPoint, transform().position());
    return {{"open", isOpened}, {"moving", isMoving}, {"progress", progress}};
}
