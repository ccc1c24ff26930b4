#pragma once
#include "mechanisms/hero_contacts.h"
#include "mechanisms/i_mechanism_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Rigidbody;
}

/// A platform that shuttles for ever between where it was placed and `firstPoint`,
/// carrying the heroes who stand on it: each rides as its child and goes back to
/// its former parent when it steps off.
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
    void OnCollisionEnter(const vm::Collision& collision) override;
    void OnCollisionExit(const vm::Collision& collision) override;
    nlohmann::json MechanismState() const override;

    /// Its two ends differ, so it has somewhere to go.
    bool shuttles() const { return shuttles_; }

    static void Reflect(vm::FieldList<BouncingPlatform>& f);

  private:
    HeroContacts heroes_;
    HeroRiders riders_;
    bool shuttles_ = true;
};
