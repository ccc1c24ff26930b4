/*
 * Two components work together here. FlickingTeslas keeps a timer and moves one dark gap along its
 * row of lightnings; TeslaSystemSwitcher looks at the gate bodies on each Update and enables or
 * disables that flicker. While a leaf is kinematic the whole row is lit and the flicker is
 * disabled.
 */
#include "mechanisms/tesla_gates.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

VM_REGISTER_COMPONENT(FlickingTeslas, vm::Component)
VM_REGISTER_COMPONENT(TeslaSystemSwitcher, vm::Component)

void FlickingTeslas::Reflect(vm::FieldList<FlickingTeslas>& f) {
    f.Add("lightnings", &FlickingTeslas::lightnings);
    f.Add("offTime", &FlickingTeslas::offTime);
    f.Add("timer", &FlickingTeslas::timer);
    f.Add("currentPosition", &FlickingTeslas::currentPosition);
    f.Add("nextPosition", &FlickingTeslas::nextPosition);
}

void FlickingTeslas::Start() {
    Show(0, false);
}

void FlickingTeslas::Update() {
    timer += vm::Time::deltaTime();
    if (timer < offTime) return;
    // The dark lightning is lit again before the index moves on; afterwards nothing here would
    // remember which one it was.
    Show(currentPosition, true);
    nextPosition = currentPosition + 1;
    // With three lightnings the gap runs 0, 1, 2, 0: at 2 the next index is 3, which is not below
    // the size, so it wraps. In a row of one, the same lightning goes on and off within this call
    // and so stays dark.
    if (nextPosition < static_cast<int>(lightnings.size())) {
        currentPosition = nextPosition;
    } else {
        currentPosition = 0;
        nextPosition = 0;
    }
    Show(currentPosition, false);
    timer = 0;
}

void FlickingTeslas::TurnOnAllLightnings() {
    for (size_t i = 0; i < lightnings.size(); ++i) Show(static_cast<int>(i), true);
}

void FlickingTeslas::Show(int index, bool shown) {
    // Covers an empty row and a stored index beyond its end; the sign is checked before the cast
    // to an unsigned type.
    if (index < 0 || index >= static_cast<int>(lightnings.size())) return;
    if (vm::GameObject* bolt = lightnings[static_cast<size_t>(index)].Get()) bolt->SetActive(shown);
}

nlohmann::json FlickingTeslas::MechanismState() const {
    nlohmann::json burning = nlohmann::json::array();
    // An empty reference is written as false instead of being skipped, so positions in this array
    // match the index in "out".
    for (const auto& bolt : lightnings) burning.push_back(bolt && bolt.Get()->activeSelf());
    return {{"flickering", enabled()}, {"out", currentPosition}, {"burning", burning}};
}

void TeslaSystemSwitcher::Reflect(vm::FieldList<TeslaSystemSwitcher>& f) {
    f.Add("firstGateRb", &TeslaSystemSwitcher::firstGateRb);
    f.Add("seconfGateRb", &TeslaSystemSwitcher::seconfGateRb);
    f.Add("system", &TeslaSystemSwitcher::system);
}

void TeslaSystemSwitcher::Awake() {
    if (!system) {
        system.ReportEmpty(*this, "system", "the tesla lightnings (FlickingTeslas) it switches",
                           "; the gate switches nothing");
    }
    const char* leafNeeded = "a gate leaf with a Rigidbody";
    const char* outcome = "; only the other leaf holds the lightnings";
    if (!firstGateRb) firstGateRb.ReportEmpty(*this, "firstGateRb", leafNeeded, outcome);
    if (!seconfGateRb) seconfGateRb.ReportEmpty(*this, "seconfGateRb", leafNeeded, outcome);
}

bool TeslaSystemSwitcher::gateFixed() const {
    const vm::Rigidbody* first = firstGateRb.Get();
    const vm::Rigidbody* second = seconfGateRb.Get();
    // A missing leaf does not count as fixed: with one missing the other decides, and with both
    // missing the result is false and the row flickers.
    return (first && first->isKinematic) || (second && second->isKinematic);
}

void TeslaSystemSwitcher::Update() {
    FlickingTeslas* teslas = system.Get();
    if (!teslas) return;
    if (gateFixed()) {
        // Lighting the row closes the current gap but leaves the timer and index alone, so the
        // flicker later resumes from the count and place where it stopped.
        teslas->TurnOnAllLightnings();
        teslas->SetEnabled(false);
    } else {
        teslas->SetEnabled(true);
    }
}

nlohmann::json TeslaSystemSwitcher::MechanismState() const {
    return {{"gateFixed", gateFixed()}};
}
