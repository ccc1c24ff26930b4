#pragma once
#include <array>

#include "enemies/common_ai.h"

namespace vm {
class Transform;
}

/// An enemy walking between two waypoints. It looks far (28 units, a lance rat
/// only 10) but only ahead of itself, and an invisible hero is never seen.
class PatrolAI : public CommonAI {
  public:
    vm::Ref<vm::Transform> pointA, pointB;
    int currentPatrolPoint = 0;
    float distanceFromPatrolPoint = 0;
    std::array<vm::Ref<vm::Transform>, 2> waypoints;

    /// Turns to the other waypoint.
    void SetNextPoint();

    void Awake() override;
    void FixedUpdate() override;

    static constexpr float kPatrolSight = 28;
    static constexpr float kLanceRatSight = 10;
    static constexpr float kFieldOfViewDegrees = 90;

    static void Reflect(vm::FieldList<PatrolAI>& f);

  protected:
    void SetTargetedHeroVisibility() override;
    /// Waypoints written as children of the enemy's template would walk along
    /// with it: they are let go where they stand.
    void KeepWaypointsInPlace();
    /// Where the current waypoint stands; the post when it is not set.
    vm::Vec3 WaypointPosition() const;
};
