/*
 * Keeps a switcher lit for a set time after a press. A new press replaces the running sequence, so
 * the full time counts again from there, and a release ends both the sequence and the light.
 */
#include "mechanisms/tile_connected_timer_on_off.h"

#include "mechanisms/lightning_switcher.h"

VM_REGISTER_COMPONENT(TileConnectedTimerOnOff, vm::Component)

void TileConnectedTimerOnOff::Reflect(vm::FieldList<TileConnectedTimerOnOff>& f) {
    f.Add("workingTime", &TileConnectedTimerOnOff::workingTime);
    f.Add("switcher", &TileConnectedTimerOnOff::switcher);
}

vm::Sequence TileConnectedTimerOnOff::Burn() {
    if (switcher) switcher->LightningOn(true);
    co_await vm::Seconds(workingTime);
    if (switcher) switcher->LightningOn(false);
}

void TileConnectedTimerOnOff::HeroOnButton() {
    // A burn still running from an earlier press would put the new one out early.
    StopSequence(burnSequence);
    burnSequence = StartSequence(Burn());
}

void TileConnectedTimerOnOff::HeroNotOnButton() {
    // A stopped burn never reaches its own switch-off after the wait, so the light has to be
    // turned off here as well.
    StopSequence(burnSequence);
    burnSequence = {};
    if (switcher) switcher->LightningOn(false);
}

nlohmann::json TileConnectedTimerOnOff::MechanismState() const {
    return {{"burning", switcher && switcher->IsOn()}};
}
