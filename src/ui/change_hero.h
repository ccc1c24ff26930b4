#pragma once
#include <vector>

#include "data/shared_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "platform/core/sequence.h"

#include "ui/active_hero_trigger.h"

/// The upgrade screen's turning plate: each press turns the next hero of the party
/// to the front — half a turn with two heroes, a third with three, not at all with
/// Nora alone.
class ChangeHero : public vm::Component {
  public:
    /// Degrees per second.
    float turnSpeed = 360;
    vm::Ref<ActiveHeroTrigger> trigger;
    bool isTurning = false;

    /// The turn from one hero to the next for a party of `heroes`.
    static float TurnAngle(int heroes);
    /// +1 turns to the next hero, −1 to the one before.
    void Turn(int direction);

    void Start() override;

    static void Reflect(vm::FieldList<ChangeHero>& f) {
        f.Add("turnSpeed", &ChangeHero::turnSpeed);
        f.Add("trigger", &ChangeHero::trigger);
        f.Add("isTurning", &ChangeHero::isTurning);
    }

  private:
    vm::Sequence TurnBy(float degrees, HeroName next);
    std::vector<HeroName> party_;
    int front_ = 0;
    float yaw_ = 0;
};
