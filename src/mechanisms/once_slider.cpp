/*
 * Slides the object from its place at creation to the one a subclass works out in OpenPoint. Awake
 * must run before Open, as it sets the destination and replaces any finalPoint from the data.
 */
#include "mechanisms/once_slider.h"

#include "mechanisms/mechanism_support.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(OnceSlider, vm::Component)

void OnceSlider::Reflect(vm::FieldList<OnceSlider>& f) {
    f.Add("speed", &OnceSlider::speed);
    f.Add("finalPoint", &OnceSlider::finalPoint);
    f.Add("isMoving", &OnceSlider::isMoving);
}

void OnceSlider::Awake() {
    start_ = transform().position();
    finalPoint = OpenPoint(start_);
}

void OnceSlider::Open(vm::AudioClipRef SoundManager::*clip) {
    if (travel_) return;
    if (clip) PlayMechanismSound(clip);
    // Must be true before the sequence runs, since SlideTo ends at once on false.
    isMoving = true;
    travel_ = StartSequence(SlideTo(transform(), finalPoint, speed, isMoving));
}

nlohmann::json OnceSlider::MechanismState() const {
    const float progress = TravelProgress(start_, finalPoint, transform().position());
    return {{"open", progress >= 1}, {"progress", progress}};
}
