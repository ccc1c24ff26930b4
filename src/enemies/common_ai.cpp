/*
 * Gives an enemy its view of the heroes and turns it when its states ask. Start collects the
 * heroes, and each physics step finds the nearest, settles the target and, if the nearest is in
 * range, casts a sight ray. The results reach the animator controller as parameters, whose states
 * call back into the turning methods. Distance must be measured before visibility, because the
 * first chooses the target that the second looks at.
 */
#include "enemies/common_ai.h"

#include "enemies/enemy.h"
#include "heroes/hero.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"

VM_REGISTER_COMPONENT(CommonAI, vm::Component)

void CommonAI::Reflect(vm::FieldList<CommonAI>& f) {
    f.Add("heroes", &CommonAI::heroes);
    f.Add("targetedHero", &CommonAI::targetedHero);
    f.Add("maxDistanceToCheck", &CommonAI::maxDistanceToCheck);
    f.Add("currentDistance", &CommonAI::currentDistance);
    f.Add("initialPosition", &CommonAI::initialPosition);
    f.Add("isInitialPositionSet", &CommonAI::isInitialPositionSet);
    f.Add("lookDirection", &CommonAI::lookDirection);
    f.Add("destinationPoint", &CommonAI::destinationPoint);
}

namespace {
// Climbs from the part through its parents until it meets the whole, so a hit on a child collider
// counts as a hit on its owner. A null part belongs to nothing.
bool IsPartOf(const vm::GameObject* part, const vm::GameObject* whole) {
    for (const vm::Transform* t = part ? &part->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == whole) return true;
    }
    return false;
}

// Drops the height, so that a hero on a ledge or a slope does not tilt the enemy.
vm::Vec3 Upright(vm::Vec3 v) {
    return {v.x, 0, v.z};
}
}  // namespace

void CommonAI::Awake() {
    animator = GetComponent<vm::Animator>();
    navMeshAgent = GetComponent<vm::NavMeshAgent>();
    self = GetComponent<Enemy>();
    maxDistanceToCheck = kSightRange;
}

void CommonAI::Start() {
    // Emptied first, so that entries already in the list are not doubled.
    heroes.clear();
    for (vm::GameObject* hero : vm::FindGameObjectsWithTag("Hero")) heroes.emplace_back(hero);
}

vm::Vec3 CommonAI::Position() const {
    return transform().position();
}

void CommonAI::FixedUpdate() {
    // Taken here once and then kept, since distanceToInitialPosition and the way back both measure
    // from it.
    if (!isInitialPositionSet) {
        initialPosition = Position();
        isInitialPositionSet = true;
    }
    SetDistanceToClosestHero();
    SetFloat("distanceToPlayer", currentDistance);
    // The range is inclusive: at 14 units with a range of 14 the ray is still cast.
    if (currentDistance <= maxDistanceToCheck) {
        SetTargetedHeroVisibility();
    } else {
        SetBool("isPlayerVisible", false);
    }
    SetFloat("distanceToInitialPosition", glm::distance(Position(), initialPosition));
}

void CommonAI::SetDistanceToClosestHero() {
    const vm::Vec3 own = Position();
    vm::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const vm::Ref<vm::GameObject>& ref : heroes) {
        vm::GameObject* hero = ref.Get();
        if (!hero) continue;  // a hero that left the level is no longer sought
        const float d = glm::distance(own, hero->transform().position());
        if (!nearest || d < best) {
            nearest = hero;
            best = d;
        }
    }
    // Written even when the nearest hero is hidden, so distanceToPlayer still counts him. With no
    // hero left it stays at the largest float, which is beyond the sight range.
    currentDistance = best;
    if (!nearest) return;
    const Hero* script = nearest->GetComponent<Hero>();
    const bool hidden = script && script->IsInvisible();
    const Enemy* enemy = self.Get();
    // A hidden nearest hero leaves the earlier target in place; the next nearest is not tried. An
    // object without a Hero script counts as not hidden.
    if (!hidden || (enemy && enemy->IsInvisibilityIgnored())) targetedHero = nearest;
}

Hero* CommonAI::TargetHero() const {
    vm::GameObject* target = targetedHero.Get();
    return target ? target->GetComponent<Hero>() : nullptr;
}

bool CommonAI::CastSightRay() {
    const vm::Vec3 origin = Position() + vm::Vec3{0, kEyeHeight, 0};
    const float length = glm::length(checkDirection);
    // Target and enemy at the same spot give no direction, and dividing by this length would spoil
    // the ray.
    if (length < 1e-6f) return false;
    for (const vm::RaycastHit& h :
         vm::Physics::RaycastAll(origin, checkDirection / length, maxDistanceToCheck)) {
        // The ray starts within the enemy's own body, so its parts are skipped. The first other
        // hit settles the result, which needs the hits to come nearest first.
        if (IsPartOf(h.gameObject, &gameObject())) continue;
        hit = h.gameObject;
        return true;
    }
    hit.Reset();
    return false;
}

bool CommonAI::HitIsTarget() const {
    return IsPartOf(hit.Get(), targetedHero.Get());
}

void CommonAI::SetTargetedHeroVisibility() {
    vm::GameObject* target = targetedHero.Get();
    // An empty handle means that no target has been set, and the parameter is then left alone.
    if (!target) {
        // The target left the level: nothing is there to be seen.
        if (targetedHero.handle() != vm::Handle{}) SetBool("isPlayerVisible", false);
        return;
    }
    checkDirection = target->transform().position() - Position();
    // When the ray meets nothing, isPlayerVisible keeps its last value.
    if (!CastSightRay()) return;
    const Hero* hero = TargetHero();
    const Enemy* enemy = self.Get();
    const bool seesThrough = enemy && (enemy->IsGhost() || enemy->IsInvisibilityIgnored());
    // A ghost, or an enemy that ignores invisibility, needs just some hit here: walls and a hidden
    // hero do not matter to it.
    SetBool("isPlayerVisible", (HitIsTarget() && !(hero && hero->IsInvisible())) || seesThrough);
}

float CommonAI::TurnToward(vm::Vec3 direction, bool spherical) {
    vm::Transform& t = transform();
    const vm::Quat goal = vm::LookRotation(Upright(direction));
    // The step is a share of what is left, not of time, so the speed depends on how often it is
    // called. With 40° left, a spherical step turns 6° and leaves 34°. The linear blend shortens
    // the quaternion and has to be normalized.
    const vm::Quat now = spherical ? vm::Slerp(t.rotation(), goal, kTurnFactor)
                                   : glm::normalize(glm::lerp(t.rotation(), goal, kTurnFactor));
    t.SetRotation(now);
    return vm::Angle(goal, now);
}

void CommonAI::FinishTurnIfAligned(float degreesLeft) {
    // The angle is the one left after the step: from 2.3° a spherical step leaves about 1.96°,
    // which ends the turn in that same call.
    if (degreesLeft >= kAlignedDegrees) return;
    SetBool("isRotated", true);
    if (vm::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(destinationPoint);
}

void CommonAI::RotateTo() {
    FinishTurnIfAligned(TurnToward(lookDirection, true));
}

// The angle left is ignored here and in RotateToHero, so facing a hero neither sets isRotated nor
// sends the agent to a waypoint.
void CommonAI::FollowRotationForHero() {
    if (const vm::GameObject* target = targetedHero.Get()) {
        lookDirection = target->transform().position() - Position();
        TurnToward(lookDirection, true);
    }
}

void CommonAI::RotateToHero() {
    if (const vm::GameObject* target = targetedHero.Get()) {
        lookDirection = target->transform().position() - Position();
        TurnToward(lookDirection, false);
    }
}

void CommonAI::ReturnToInitialPosition() {
    if (vm::NavMeshAgent* agent = navMeshAgent.Get()) agent->SetDestination(initialPosition);
}

// Must come before RotateTo, which turns along this direction and then walks to this point. The
// direction is fixed at the call and does not follow the enemy's later movement.
void CommonAI::SetCurrentLookDirection(vm::Vec3 point) {
    destinationPoint = point;
    lookDirection = point - Position();
}

// Chooses the wizard whatever his distance or visibility; SetDistanceToClosestHero may replace him
// in the next step. If he is not among the heroes, the target stays as it was, though the flag is
// still set.
void CommonAI::AttackedByWizard() {
    SetBool("isDistanceAttacked", true);
    for (const vm::Ref<vm::GameObject>& ref : heroes) {
        vm::GameObject* hero = ref.Get();
        const Hero* script = hero ? hero->GetComponent<Hero>() : nullptr;
        if (script && script->GetHeroName() == HeroName::LambertTheWizard) targetedHero = hero;
    }
}

void CommonAI::SetBool(std::string_view name, bool value) const {
    if (vm::Animator* a = animator.Get()) a->SetBool(name, value);
}

void CommonAI::SetFloat(std::string_view name, float value) const {
    if (vm::Animator* a = animator.Get()) a->SetFloat(name, value);
}

bool CommonAI::GetBool(std::string_view name) const {
    const vm::Animator* a = animator.Get();
    return a && a->GetBool(name);
}
