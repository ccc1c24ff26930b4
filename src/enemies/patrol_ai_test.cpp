/*
 * Runs a small patrol enemy that feeds its animator without the shared enemy AI. Awake caches the
 * components, the heroes and the two waypoints, then sends the agent to the first point. Each
 * physics step picks the nearest live hero, stores it as the target, and only then tests sight, so
 * distance and visibility speak of the same hero. Swapping points and turning are left to callers.
 */
#include "enemies/patrol_ai_test.h"

#include <limits>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

VM_REGISTER_COMPONENT(PatrolAITest, vm::Component)

void PatrolAITest::Reflect(vm::FieldList<PatrolAITest>& f) {
    f.Add("targetedHero", &PatrolAITest::targetedHero);
    f.Add("maxDistanceToCheck", &PatrolAITest::maxDistanceToCheck);
    f.Add("currentDistance", &PatrolAITest::currentDistance);
    f.Add("currentPatrolPoint", &PatrolAITest::currentPatrolPoint);
    f.Add("distanceFromPatrolPoint", &PatrolAITest::distanceFromPatrolPoint);
}

namespace {
vm::Transform* NamedPoint(std::string_view name) {
    vm::GameObject* object = vm::FindGameObject(name);
    return object ? &object->transform() : nullptr;
}
}  // namespace

void PatrolAITest::Awake() {
    animator = GetComponent<vm::Animator>();
    enemyCollider = GetComponent<vm::Collider>();
    navMeshAgent = GetComponent<vm::NavMeshAgent>();
    heroes.clear();
    // The list is built once here, so a hero spawned later is not considered until Awake runs
    // again.
    for (vm::GameObject* hero : vm::FindGameObjectsWithTag("Hero")) heroes.emplace_back(hero);
    pointA = NamedPoint("p1");
    pointB = NamedPoint("p2");
    waypoints = {pointA, pointB};
    currentPatrolPoint = 0;
    if (vm::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(WaypointPosition());
}

vm::Vec3 PatrolAITest::WaypointPosition() const {
    const vm::Transform* point = waypoints[currentPatrolPoint & 1].Get();
    // An unset waypoint falls back to the object's own position, which makes the reported waypoint
    // distance 0.
    return point ? point->position() : transform().position();
}

void PatrolAITest::RotateToPatrolPoint() {
    const vm::Vec3 way = WaypointPosition() - transform().position();
    // Height is dropped so that a waypoint above or below does not tilt the body.
    lookDirection = {way.x, 0, way.z};
    transform().SetRotation(vm::LookRotation(lookDirection));
}

bool PatrolAITest::SeesTarget() {
    vm::GameObject* target = targetedHero.Get();
    if (!target) return false;
    checkDirection = target->transform().position() - transform().position();
    // The ray starts one unit up but keeps the direction between the two positions, so it runs
    // parallel to the line joining them.
    const vm::Vec3 origin = transform().position() + vm::Vec3{0, 1, 0};
    for (const vm::RaycastHit& h :
         vm::Physics::RaycastAll(origin, vm::SafeNormalize(checkDirection), maxDistanceToCheck)) {
        // Its own colliders are passed over; the first other hit settles the answer, so the hits
        // must come nearest first.
        if (h.gameObject == &gameObject()) continue;
        hit = h.gameObject;
        return h.gameObject &&
               (h.gameObject == target || h.gameObject->transform().IsChildOf(target->transform()));
    }
    hit.Reset();
    return false;
}

void PatrolAITest::FixedUpdate() {
    const vm::Vec3 own = transform().position();
    float best = std::numeric_limits<float>::max();
    vm::GameObject* nearest = nullptr;
    for (const vm::Ref<vm::GameObject>& ref : heroes) {
        vm::GameObject* hero = ref.Get();
        if (!hero) continue;
        const float d = glm::distance(own, hero->transform().position());
        if (!nearest || d < best) {
            nearest = hero;
            best = d;
        }
    }
    // With no live hero the old target reference stays and the distance becomes the largest float,
    // which the animator reads as very far away.
    if (nearest) targetedHero = nearest;
    currentDistance = best;
    vm::Animator* a = animator.Get();
    if (!a) return;
    a->SetFloat("distanceToPlayer", currentDistance);
    a->SetBool("isPlayerVisible", SeesTarget());
    distanceFromPatrolPoint = glm::distance(WaypointPosition(), own);
    a->SetFloat("distanceFromWaypoint", distanceFromPatrolPoint);
}
