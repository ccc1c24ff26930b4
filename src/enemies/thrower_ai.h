#pragma once
#include "enemies/common_ai.h"

/// The senses of a grenade thrower, which flees 20 units straight away from its
/// target and then turns back to face it.
class ThrowerAI : public CommonAI {
  public:
    vm::Vec3 runawayPoint{0};
    vm::Vec3 runawayDirection{0};

    void SetRunawayPoint();
    /// Faces the target while it is seen, else back the way it fled.
    void RotateTo() override;

    void Awake() override;

    static constexpr float kThrowerSight = 10;
    static constexpr float kRunawayDistance = 20;

    static void Reflect(vm::FieldList<ThrowerAI>& f);
};
