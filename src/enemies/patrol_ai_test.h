#pragma once
#include <array>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Animator;
class Collider;
class GameObject;
class NavMeshAgent;
class Transform;
}  // namespace vm

/// A bare patrol for trying controllers out: it walks between the objects named
/// "p1" and "p2", targets the nearest hero whatever its invisibility and sees it
/// when a 7-unit ray meets it first.
class PatrolAITest : public vm::Component {
  public:
    std::vector<vm::Ref<vm::GameObject>> heroes;
    vm::Ref<vm::GameObject> targetedHero;
    vm::Ref<vm::Animator> animator;
    vm::Ref<vm::Collider> enemyCollider;
    vm::Ref<vm::GameObject> hit;
    float maxDistanceToCheck = kSight;
    float currentDistance = 0;
    vm::Vec3 checkDirection{0};
    vm::Vec3 lookDirection{0};
    vm::Ref<vm::Transform> pointA, pointB;
    vm::Ref<vm::NavMeshAgent> navMeshAgent;
    int currentPatrolPoint = 0;
    float distanceFromPatrolPoint = 0;
    std::array<vm::Ref<vm::Transform>, 2> waypoints;

    void SetNextPoint() { currentPatrolPoint = currentPatrolPoint == 0 ? 1 : 0; }
    /// Faces the current waypoint at once.
    void RotateToPatrolPoint();

    void Awake() override;
    void FixedUpdate() override;

    static constexpr float kSight = 7;
    static void Reflect(vm::FieldList<PatrolAITest>& f);

  private:
    vm::Vec3 WaypointPosition() const;
    bool SeesTarget();
};
