/*
 * Carries out one hammer attack over the life of an animator state. Entry resets the timer,
 * charges the energy and starts the trail; updates count game time, strike once the delay has
 * passed and turn the hero; exit removes the trail and resets the playback speed. The strike
 * gathers colliders in a sphere, narrows them to a cone by angle and passes them one by one to
 * Strike, whose result says whether to go on.
 */
#include "heroes/piere_attack_behaviour.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "enemies/enemy.h"
#include "enemies/skeleton_arms.h"
#include "heroes/common_hero_ai.h"
#include "heroes/piere_the_blacksmith.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

VM_REGISTER_BEHAVIOUR(PiereAttackBehaviour, vm::StateMachineBehaviour)

namespace {
// An enemy standing exactly on the edge of the cone is outside it, whatever the
// rounding of its position says.
constexpr double kEdgeToleranceDegrees = 1e-3;
}  // namespace

void PiereAttackBehaviour::OnStateEnter(vm::Animator& animator, const vm::StateInfo&) {
    self = &animator.gameObject();
    heroAI = animator.GetComponent<CommonHeroAI>();
    piereScript = animator.GetComponent<PiereTheBlacksmith>();
    PiereTheBlacksmith* piere = piereScript.Get();
    if (!piere) return;
    layerMask = piere->maskForCloseRange;
    timer = 0;
    isSwinged = false;
    piere->PlaceHammerTail();
    if (!piere->CheckAndDecreaseFatigue(PiereTheBlacksmith::kAttackCost))
        animator.SetBool("IsAttacking", false);
    if (piere->GetFreezedStatus()) animator.speed *= kFrozenPlayback;
}

void PiereAttackBehaviour::OnStateUpdate(vm::Animator&, const vm::StateInfo&) {
    PiereTheBlacksmith* piere = piereScript.Get();
    if (!piere) return;
    timer += vm::Time::deltaTime();
    // The flag keeps this to one strike per entry. With steps of 0.02 s the timer first passes
    // 0.45 on step 23, at 0.46, and later steps skip the swing.
    if (!isSwinged && timer >= swingFrequency) {
        Swing();
        isSwinged = true;
    }
    const CommonHeroAI* ai = heroAI.Get();
    const vm::Vec3 d = ai ? ai->GetMoveDirection() : vm::Vec3{0};
    // A zero direction is skipped, so he keeps his facing when the joystick is at rest.
    if (d != vm::Vec3{0}) piere->RotateDuringAttack({d.x, d.y});
}

void PiereAttackBehaviour::OnStateExit(vm::Animator& animator, const vm::StateInfo&) {
    if (PiereTheBlacksmith* piere = piereScript.Get()) piere->RemoveHammerTail();
    // Set outright rather than divided back, so the half speed of a frozen attack does not carry
    // over even if the freeze ended meanwhile.
    animator.speed = 1;
}

bool PiereAttackBehaviour::IsInFront(const PiereTheBlacksmith& piere,
                                     const vm::GameObject& target) const {
    const vm::Transform& t = piere.transform();
    // The angle is measured in three dimensions, so height counts too. At equal height, a target 2
    // m ahead and 2 m aside lies at 45° and is inside a 65° cone; one 0.5 m ahead and 2 m aside
    // lies at about 76° and is outside.
    const glm::dvec3 toTarget = glm::dvec3(target.transform().position() - t.position());
    const glm::dvec3 forward = glm::dvec3(t.rotation() * vm::Vec3{0, 0, 1});
    const double lengths = glm::length(toTarget) * glm::length(forward);
    // A target on the same spot has no direction; it counts as outside, which also avoids dividing
    // by zero.
    if (lengths < 1e-9) return false;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    const double cosine = glm::clamp(glm::dot(toTarget, forward) / lengths, -1.0, 1.0);
    const double degrees = glm::degrees(std::acos(cosine));
    return degrees < static_cast<double>(fieldOfViewAngle) - kEdgeToleranceDegrees;
}

void PiereAttackBehaviour::Swing() {
    PiereTheBlacksmith* piere = piereScript.Get();
    if (!piere) return;
    enemyColliders.clear();
    for (vm::Collider* c : vm::Physics::OverlapSphere(piere->transform().position(), kSwingRadius,
                                                      layerMask, vm::QueryTriggers::Ignore)) {
        enemyColliders.emplace_back(c);
    }
    for (const vm::Ref<vm::Collider>& ref : enemyColliders) {
        vm::Collider* collider = ref.Get();
        if (!collider || !IsInFront(*piere, collider->gameObject())) continue;
        // Arms end the swing at once: colliders later in the list are spared, while those before
        // them have already been struck.
        if (!Strike(*piere, *collider)) return;
    }
}

bool PiereAttackBehaviour::Strike(PiereTheBlacksmith& piere, vm::Collider& collider) {
    vm::GameObject& target = collider.gameObject();
    if (auto* arms = target.GetComponent<SkeletonArms>()) {
        arms->DestroyArms(&piere.gameObject());
        return false;
    }
    // Searched upward too, so a collider on a child object still finds its enemy.
    Enemy* enemy = target.GetComponentInParent<Enemy>();
    if (!enemy) return true;
    const float hammerHeight = piere.HitHammerHeight();
    for (const vm::Ref<vm::GameObject>& location : enemy->GetHitLocationsList()) {
        const vm::GameObject* marker = location.Get();
        if (marker &&
            std::abs(marker->transform().position().y - hammerHeight) < kHitHeightTolerance) {
            prefabLocation = location;
        }
    }
    if (const vm::GameObject* at = prefabLocation.Get())
        piere.InstantiateHammerHit(at->transform().position());
    if (SoundManager* sounds = SoundManager::Instance) sounds->PlayOneShot(sounds->hammerHit);
    // A ghost still gets the hit effect and the sound, but loses health only to a ghost slayer.
    if (!enemy->IsGhost() || piere.IsGhostSlayer()) enemy->DecreaseHealth(piere.GetHitPower());
    return true;
}
