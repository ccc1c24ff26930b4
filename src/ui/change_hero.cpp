/*
 * Turns the plate by one hero per press, spread over several frames, and reports the new front
 * hero once the turn is complete. Turn picks the index and starts TurnBy, which holds isTurning
 * meanwhile; front_ and yaw_ carry over to the next press.
 */
#include "ui/change_hero.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "progress/panel_sound.h"
#include "progress/saved_progress.h"
#include "ui/active_hero_trigger.h"
#include "ui/platform_representation.h"

VM_REGISTER_COMPONENT(ChangeHero, vm::Component)

float ChangeHero::TurnAngle(int heroes) {
    return heroes > 1 ? 360.0f / static_cast<float>(heroes) : 0.0f;
}

void ChangeHero::Start() {
    party_ = PlatformRepresentation::Party(SavedProgress::GetInt(PrefKeys::CompletedLevel));
    if (!trigger) trigger = vm::FindObjectOfType<ActiveHeroTrigger>();
}

void ChangeHero::Turn(int direction) {
    const int heroes = static_cast<int>(party_.size());
    // A press during a turn is dropped, as two sequences would both move yaw_. The party size
    // check also keeps the modulo below from dividing by zero.
    if (isTurning || heroes < 2) return;
    PanelSound::Play();
    // In C++ the remainder keeps the sign of the left side, hence the second pass: from 0 with
    // direction -1 and three heroes, -1 + 3 gives 2.
    front_ = ((front_ + direction) % heroes + heroes) % heroes;
    StartSequence(TurnBy(TurnAngle(heroes) * static_cast<float>(direction), party_[front_]));
}

vm::Sequence ChangeHero::TurnBy(float degrees, HeroName next) {
    isTurning = true;
    const float target = yaw_ + degrees;
    // The exact comparison can end the loop because min and max land the last step on the target:
    // at 118 with a step of 6, min(120, 124) is 120. Unscaled time keeps the plate turning at time
    // scale 0.
    while (yaw_ != target) {
        const float step = turnSpeed * vm::Time::unscaledDeltaTime();
        yaw_ = degrees > 0 ? std::min(target, yaw_ + step) : std::max(target, yaw_ - step);
        transform().SetLocalRotation(vm::EulerToQuat({0, yaw_, 0}));
        co_await vm::NextFrame();
    }
    // Cleared before the trigger is told, so a listener can start another turn.
    isTurning = false;
    if (ActiveHeroTrigger* t = trigger.Get()) t->SetActiveHero(next);
}
