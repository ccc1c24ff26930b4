/*
 * Runs the timetable as a state machine in FixedUpdate. The waiting states share one timer and end
 * when it reaches their limit; the moving states end when the spears stand at their target. The
 * first wait is passed once, then the other four states repeat in a ring. Awake has to record both
 * end positions before the first step uses them.
 */
#include "mechanisms/spear_platform.h"

#include "mechanisms/mechanism_support.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(SpearPlatform, vm::Component)

void SpearPlatform::Reflect(vm::FieldList<SpearPlatform>& f) {
    f.Add("startingOffset", &SpearPlatform::startingOffset);
    f.Add("spearSpeed", &SpearPlatform::spearSpeed);
    f.Add("timeBetweenAppear", &SpearPlatform::timeBetweenAppear);
    f.Add("timeInOpenedState", &SpearPlatform::timeInOpenedState);
    f.Add("spears", &SpearPlatform::spears);
    f.Add("topPositionY", &SpearPlatform::topPositionY);
    f.Add("currentState", &SpearPlatform::currentState);
    f.Add("isVisible", &SpearPlatform::isVisible);
    f.Add("timer", &SpearPlatform::timer);
    f.Add("topPosition", &SpearPlatform::topPosition);
    f.Add("bottomPosition", &SpearPlatform::bottomPosition);
}

void SpearPlatform::Awake() {
    // The state is also a reflected field; setting it here makes the timetable begin with the
    // first wait whatever value it held.
    currentState = STARTING;
    const vm::GameObject* spikes = spears.Get();
    if (!spikes) {
        vm::Log::Content(transform().Path(), "SpearPlatform/spears",
                         "expected the spears' object, got nothing; the plate keeps its "
                         "timetable with nothing to move");
        return;
    }
    // Both ends are in the parent's space and differ only in y, so the spears travel along the
    // parent's vertical axis and follow it if it moves.
    bottomPosition = spikes->transform().localPosition();
    topPosition = {bottomPosition.x, topPositionY, bottomPosition.z};
}

bool SpearPlatform::Waited(float limit) {
    timer += vm::Time::deltaTime();
    if (timer < limit) return false;
    // Time past the limit is dropped, not carried over, so a wait lasts whole steps: with a step
    // of 0.02 and a limit of 0.05 it ends on the third step, at 0.06.
    timer = 0;
    return true;
}

bool SpearPlatform::Arrived(vm::Vec3 target) {
    vm::GameObject* spikes = spears.Get();
    // With no spears each moving state ends at its first step, which keeps the timetable going.
    if (!spikes) return true;
    vm::Transform& t = spikes->transform();
    // The exact comparison needs MoveTowards to land on the target itself. The step that reaches
    // the target still returns false; arrival is reported on the next call.
    if (t.localPosition() == target) return true;
    t.SetLocalPosition(
        vm::MoveTowards(t.localPosition(), target, spearSpeed * vm::Time::deltaTime()));
    return false;
}

void SpearPlatform::Sound() const {
    if (isVisible) PlayMechanismSound(&SoundManager::spikesSound);
}

void SpearPlatform::FixedUpdate() {
    switch (currentState) {
        case STARTING:
            if (Waited(startingOffset)) currentState = WAITING;
            break;
        case WAITING:
            if (!Waited(timeBetweenAppear)) break;
            currentState = APPEARING;
            Sound();
            break;
        case APPEARING:
            if (Arrived(topPosition)) currentState = WAITFORHIDING;
            break;
        case WAITFORHIDING:
            if (!Waited(timeInOpenedState)) break;
            currentState = HIDING;
            Sound();
            break;
        case HIDING:
            if (Arrived(bottomPosition)) currentState = WAITING;
            break;
        default:
            break;
    }
}

nlohmann::json SpearPlatform::MechanismState() const {
    static constexpr const char* kNames[] = {"starting", "waiting", "appearing", "waitForHiding",
                                             "hiding"};
    // STARTING is -1, so the subtraction shifts the states to 0 to 4: HIDING, 3, becomes index 4.
    // The range check below keeps any other value from reading outside the names.
    const int index = currentState - STARTING;
    return {{"state", index >= 0 && index < 5 ? kNames[index] : "unknown"},
            {"up", currentState == APPEARING || currentState == WAITFORHIDING}};
}
