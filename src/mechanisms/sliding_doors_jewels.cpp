/*
 * Moves up to three door sections in step from one sequence that advances on fixed steps. The
 * jewel callbacks both lead to Restart, which replaces any running move with one in the new
 * direction. The first section is the reference for the whole set: its moving flag ends the
 * sequence and its opened flag bars every later one.
 */
#include "mechanisms/sliding_doors_jewels.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SlidingDoorsJewels, JewellMechanism)

void SlidingDoorsJewels::Reflect(vm::FieldList<SlidingDoorsJewels>& f) {
    f.Add("lightningBolt", &SlidingDoorsJewels::lightningBolt);
    f.Add("firstDoor", &SlidingDoorsJewels::firstDoor);
    f.Add("secondDoor", &SlidingDoorsJewels::secondDoor);
    f.Add("thirdDoor", &SlidingDoorsJewels::thirdDoor);
}

void SlidingDoorsJewels::Awake() {
    ShowBolt(false);
    if (!firstDoor) {
        vm::Log::Content(transform().Path(), "firstDoor",
                         "expected a door section (SlidingDoorSectionJewels), got nothing; "
                         "the jewel doors never move");
    }
}

void SlidingDoorsJewels::Restart(bool opening) {
    SlidingDoorSectionJewels* first = firstDoor.Get();
    // The opened flag works as a latch: once it is set, calls for either direction return here, so
    // a jewel taken away later cannot shut the doors.
    if (!first || first->IsOpened()) return;
    // The older move has to stop first, or two sequences would step the same sections, possibly in
    // opposite directions.
    if (doorsMove_) StopSequence(doorsMove_);
    doorsMove_ = StartSequence(Move(opening));
}

vm::Sequence SlidingDoorsJewels::Move(bool opening) {
    ShowBolt(opening);
    // The loop below runs only while this flag is up, and Opening clears it on arrival, so it must
    // be raised anew for each move.
    if (SlidingDoorSectionJewels* first = firstDoor.Get()) first->SetIsMoving(true);
    // Only the first section ends the move: the others stop with it, wherever they are.
    while (true) {
        SlidingDoorSectionJewels* first = firstDoor.Get();
        if (!first || !first->IsMoving()) break;
        for (const auto* section : {&firstDoor, &secondDoor, &thirdDoor}) {
            if (SlidingDoorSectionJewels* door = section->Get()) door->Opening(opening);
        }
        co_await vm::NextFixedStep();
    }
    ShowBolt(false);
}

void SlidingDoorsJewels::ShowBolt(bool shown) {
    if (vm::GameObject* bolt = lightningBolt.Get()) bolt->SetActive(shown);
}

nlohmann::json SlidingDoorsJewels::MechanismState() const {
    nlohmann::json state = JewellMechanism::MechanismState();
    const SlidingDoorSectionJewels* first = firstDoor.Get();
    state["open"] = first && first->IsOpened();
    state["moving"] = static_cast<bool>(doorsMove_) && first && first->IsMoving();
    state["progress"] = first ? first->MechanismState()["progress"] : nlohmann::json(0);
    return state;
}
