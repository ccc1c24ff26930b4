/*
 * Moves a lift between two heights and carries the heroes that touch it. A press or release
 * replaces the one travel sequence, which steps on from the present position, so a reversal makes
 * no jump. Collisions feed heroes_, and FixedUpdate drops the riders that it settles as gone.
 */
#include "mechanisms/tile_connected_vertical_platform.h"

#include "heroes/hero.h"
#include "mechanisms/mechanism_support.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(TileConnectedVerticalPlatform, vm::Component)

void TileConnectedVerticalPlatform::Reflect(vm::FieldList<TileConnectedVerticalPlatform>& f) {
    f.Add("topPoint", &TileConnectedVerticalPlatform::topPoint);
    f.Add("travelSpeed", &TileConnectedVerticalPlatform::travelSpeed);
    f.Add("top", &TileConnectedVerticalPlatform::top);
    f.Add("bottom", &TileConnectedVerticalPlatform::bottom);
}

void TileConnectedVerticalPlatform::Awake() {
    // The place at creation is the lower end, and topPoint is a height, not an offset: created at
    // y = 1 with topPoint 3, the lift travels 2 units.
    bottom = transform().position();
    top = {bottom.x, topPoint, bottom.z};
}

vm::Sequence TileConnectedVerticalPlatform::Travel(vm::Vec3 destination) {
    while (!StepToward(transform(), destination, travelSpeed)) co_await vm::NextFixedStep();
}

void TileConnectedVerticalPlatform::Replace(vm::Vec3 destination) {
    // Two live sequences would pull the transform toward both ends, so the old one stops first.
    StopSequence(travelSequence);
    travelSequence = StartSequence(Travel(destination));
}

void TileConnectedVerticalPlatform::HeroOnButton() {
    PlayMechanismSound(&SoundManager::downMovingBridgeSound);
    Replace(top);
}

void TileConnectedVerticalPlatform::HeroNotOnButton() {
    Replace(bottom);
}

void TileConnectedVerticalPlatform::OnCollisionEnter(const vm::Collision& collision) {
    if (Hero* hero = heroes_.Enter(collision)) riders_.Carry(*hero, transform());
}

void TileConnectedVerticalPlatform::OnCollisionExit(const vm::Collision& collision) {
    // The rider is not dropped here; that waits until Settle reports the hero gone.
    heroes_.Exit(collision);
}

void TileConnectedVerticalPlatform::FixedUpdate() {
    for (const auto& gone : heroes_.Settle()) riders_.Drop(gone.hero.Get(), transform());
}

nlohmann::json TileConnectedVerticalPlatform::MechanismState() const {
    return {{"progress", TravelProgress(bottom, top, transform().position())},
            {"riders", heroes_.count()}};
}
