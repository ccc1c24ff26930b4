/*
 * Runs a flame jet as a state machine that handles one state per FixedUpdate. One timer serves the
 * three timed states and is back at 0 whenever one of them ends; the two states that switch the
 * flame take a single step and leave the timer alone. The warning glow is worked out afterwards
 * from the state and timer that step left behind.
 */
#include "enemies/traps/flamethrower_wall.h"

#include "enemies/traps/trap_setting.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

VM_REGISTER_COMPONENT(FlamethrowerWall, vm::Component)

void FlamethrowerWall::Reflect(vm::FieldList<FlamethrowerWall>& f) {
    f.Add("startingOffset", &FlamethrowerWall::GetStartingOffset,
          &FlamethrowerWall::SetStartingOffset);
    f.Add("timeBetweenAppear", &FlamethrowerWall::GetTimeBetweenAppear,
          &FlamethrowerWall::SetTimeBetweenAppear);
    f.Add("timeInOpenedState", &FlamethrowerWall::GetTimeInOpenedState,
          &FlamethrowerWall::SetTimeInOpenedState);
    f.Add("flamethrower", &FlamethrowerWall::flamethrower);
    f.Add("warning", &FlamethrowerWall::warning);
    f.Add("warningTime", &FlamethrowerWall::warningTime);
}

void FlamethrowerWall::SetStartingOffset(float value) {
    startingOffset = TrapSetting::NotNegative(value, "a starting offset");
}

void FlamethrowerWall::SetTimeBetweenAppear(float value) {
    timeBetweenAppear = TrapSetting::Positive(value, "a time with the flame off");
}

void FlamethrowerWall::SetTimeInOpenedState(float value) {
    timeInOpenedState = TrapSetting::Positive(value, "a time with the flame on");
}

void FlamethrowerWall::Awake() {
    Show(false);
    currentState = STARTING;
}

void FlamethrowerWall::FixedUpdate() {
    switch (currentState) {
        case STARTING:
            if (Elapsed(startingOffset)) currentState = WAITING;
            break;
        case WAITING:
            if (Elapsed(timeBetweenAppear)) currentState = APPEARING;
            break;
        case APPEARING:
            Show(true);
            currentState = WAITFORHIDING;
            break;
        case WAITFORHIDING:
            if (Elapsed(timeInOpenedState)) currentState = HIDING;
            break;
        case HIDING:
            Show(false);
            currentState = WAITING;
            break;
        default:
            currentState = STARTING;
            break;
    }
    UpdateWarning();
}

bool FlamethrowerWall::Elapsed(float limit) {
    timer += vm::Time::deltaTime();
    if (timer < limit) return false;
    // The overshoot is dropped, so a phase lasts whole steps: a limit of 0.05 with steps of 0.02
    // ends at 0.06. A limit of 0 passes on the first call.
    timer = 0;
    return true;
}

void FlamethrowerWall::Show(bool shown) {
    if (vm::GameObject* flame = flamethrower.Get()) flame->SetActive(shown);
}

void FlamethrowerWall::UpdateWarning() {
    vm::GameObject* glow = warning.Get();
    if (!glow) return;
    // With a wait of 2 and a warning of 0.6 the glow starts at 1.4. It goes out on the step that
    // ends the wait, one step before APPEARING lights the flame.
    const bool soon = currentState == WAITING && timeBetweenAppear - timer <= warningTime;
    if (glow->activeSelf() != soon) glow->SetActive(soon);
}
