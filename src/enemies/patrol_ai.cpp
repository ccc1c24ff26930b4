/*
 * Walks an enemy between two points and judges whether its target is in view. Awake loads the
 * waypoint pair and the sight range, and each physics step then gives the animator the distance to
 * the current waypoint. Patrol states call SetNextPoint to swap points, and WaypointPosition
 * serves both the turning and the measuring.
 */
#include "enemies/patrol_ai.h"

#include "enemies/enemy_roster.h"
#include "heroes/hero.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

VM_REGISTER_COMPONENT(PatrolAI, CommonAI)

void PatrolAI::Reflect(vm::FieldList<PatrolAI>& f) {
    f.Add("pointA", &PatrolAI::pointA);
    f.Add("pointB", &PatrolAI::pointB);
    f.Add("currentPatrolPoint", &PatrolAI::currentPatrolPoint);
    f.Add("distanceFromPatrolPoint", &PatrolAI::distanceFromPatrolPoint);
}

void PatrolAI::Awake() {
    CommonAI::Awake();
    maxDistanceToCheck = GetComponent<LanceRat>() ? kLanceRatSight : kPatrolSight;
    waypoints = {pointA, pointB};
    KeepWaypointsInPlace();
    // Set before the look direction, which reads it, so the patrol starts toward pointA whatever
    // the field held.
    currentPatrolPoint = 0;
    SetCurrentLookDirection(WaypointPosition());
}

void PatrolAI::KeepWaypointsInPlace() {
    for (const vm::Ref<vm::Transform>& ref : waypoints) {
        vm::Transform* point = ref.Get();
        if (point && point->IsChildOf(transform())) point->SetParent(nullptr, true);
    }
}

vm::Vec3 PatrolAI::WaypointPosition() const {
    // The mask keeps the index inside the pair: 2 reads slot 0 and 3 reads slot 1.
    const vm::Transform* point = waypoints[currentPatrolPoint & 1].Get();
    return point ? point->position() : transform().position();
}

void PatrolAI::FixedUpdate() {
    CommonAI::FixedUpdate();
    distanceFromPatrolPoint = glm::distance(WaypointPosition(), transform().position());
    SetFloat("distanceFromWaypoint", distanceFromPatrolPoint);
}

void PatrolAI::SetNextPoint() {
    currentPatrolPoint = currentPatrolPoint == 0 ? 1 : 0;
    SetCurrentLookDirection(WaypointPosition());
}

void PatrolAI::SetTargetedHeroVisibility() {
    const vm::GameObject* target = targetedHero.Get();
    if (!target) return CommonAI::SetTargetedHeroVisibility();
    checkDirection = target->transform().position() - transform().position();
    const vm::Vec3 forward = transform().rotation() * vm::kVecForward;
    // The limit applies to either side of forward: 60° goes on to the ray, exactly 90° does not.
    if (vm::Angle(forward, checkDirection) >= kFieldOfViewDegrees) return;
    if (!CastSightRay()) return;
    const Hero* hero = TargetHero();
    SetBool("isPlayerVisible", HitIsTarget() && !(hero && hero->IsInvisible()));
}
