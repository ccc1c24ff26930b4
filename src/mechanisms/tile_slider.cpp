#include "mechanisms/tile_slider.h"

#include "mechanisms/mechanism_support.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(TileSlider, vm::Component)

void TileSlider::Reflect(vm::FieldList<TileSlider>& f) {
    f.Add("speed", &TileSlider::speed);
    f.Add("isReturningDoor", &TileSlider::isReturningDoor);
    f.Add("heroesOnButtons", &TileSlider::heroesOnButtons);
    f.Add("finalPoint", &TileSlider::finalPoint);
    f.Add("initialPoint", &TileSlider::initialPoint);
    f.Add("isMoving", &TileSlider::isMoving);
}

void TileSlider::Awake() {
    initialPoint = transform().position();
    finalPoint = OpenPoint(initialPoint);
}

void TileSlider::TravelTo(vm::Vec3 destination) {
    isMoving = true;
    StopSequence(travelSequence);
    travelSequence = StartSequence(SlideTo(transform(), destination, speed, isMoving));
}

void TileSlider::HeroOnButton() {
    if (heroesOnButtons++ == 0) PlayMechanismSound(Sound());
    TravelTo(finalPoint);
}

void TileSlider::HeroNotOnButton() {
    // A tile reports its release only after its press, so the count never goes
    // below zero; a stray call is ignored rather than leaving the piece stuck open.
    if (heroesOnButtons == 0) return;
    if (--heroesOnButtons > 0 || !isReturningDoor) return;
    PlayMechanismSound(Sound());
    TravelTo(initialPoint);
}

nlohmann::json TileSlider::MechanismState() const {
    const float progress = TravelProgress(initialPoint, finalPoint, transform().position());
    return {{"open", progress >= 1}, {"progress", progress}, {"held", heroesOnButtons}};
}
