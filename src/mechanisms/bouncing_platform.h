#pragma once
#include <vector>

#include "mechanisms/hero_contacts.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class BoxCollider;
class Rigidbody;
}  // namespace vm

/// A platform that shuttles for ever between where it was placed and `firstPoint`,
/// carrying the heroes who stand on it: each rides as its child and goes back to
/// its former parent when it steps off. Only feet on the deck's top make a rider;
/// a hero the deck would run into (from the side, or coming down on them) turns
/// it back, so nobody is dragged along or pressed through the ground.
class BouncingPlatform : public vm::Component, public IMechanismState {
  public:
    float speed = 1;
    /// The far end, in world space.
    vm::Vec3 firstPoint{0};
    /// The near end: where the platform stands on creation.
    vm::Vec3 secondPoint{0};
    vm::Ref<vm::Rigidbody> rb;
    bool isGoingToFirstPoint = true;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    nlohmann::json MechanismState() const override;

    /// Its two ends differ, so it has somewhere to go.
    bool shuttles() const { return shuttles_; }

    static void Reflect(vm::FieldList<BouncingPlatform>& f);

  private:
    struct Carried {
        vm::Ref<Hero> hero;
        float offFor = 0;
    };
    /// Takes on the heroes now standing on the top and lets go of those who have
    /// been off it for a grace.
    void SettleRiders();
    bool StandsOnTop(const Hero& hero) const;
    bool Carries(const Hero& hero) const;
    /// A hero who is not on the deck and whom the deck, moved to `next`, would
    /// press into deeper than it does now.
    bool HeroInTheWay(vm::Vec3 next) const;

    vm::Ref<vm::BoxCollider> deck_;
    HeroRiders riders_;
    std::vector<Carried> carried_;
    bool shuttles_ = true;
};
