#pragma once
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/registry.h"

namespace vm {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace vm
class Enemy;
class Hero;

/// An enemy's senses. Every physics step it measures the distance to the nearest
/// hero, chooses the hero to attend to, tests whether that hero can be seen and
/// writes the results into the controller's parameters; the controller's states
/// decide what the enemy does. The state behaviours call back for turning, the
/// waypoints and the return to the post. Subclasses change the sight range and
/// add waypoints, a flight point or the healing of goblins.
class CommonAI : public vm::Component {
  public:
    // ---- state
    /// Every object tagged "Hero", found on the first frame.
    std::vector<vm::Ref<vm::GameObject>> heroes;
    vm::Ref<vm::GameObject> targetedHero;
    vm::Ref<vm::Animator> animator;
    vm::Ref<Enemy> self;
    /// What the last sight ray met (empty when it met nothing).
    vm::Ref<vm::GameObject> hit;
    /// The post: the position at the first physics step.
    vm::Vec3 initialPosition{0};
    float maxDistanceToCheck = 0;
    /// To the nearest hero; very large while no hero is left.
    float currentDistance = std::numeric_limits<float>::max();
    vm::Vec3 checkDirection{0};
    bool isInitialPositionSet = false;
    vm::Vec3 lookDirection{0};
    vm::Vec3 destinationPoint{0};
    vm::Ref<vm::NavMeshAgent> navMeshAgent;

    // ---- called by the state behaviours
    /// One step of the turn toward `lookDirection` (15 % of what is left); once
    /// within 2° it marks "isRotated" and sends the agent to `destinationPoint`.
    virtual void RotateTo();
    /// One step of the turn toward the target hero (spherical).
    void FollowRotationForHero();
    /// One step of the turn toward the target hero (linear).
    void RotateToHero();
    /// Sends the agent back to the post.
    virtual void ReturnToInitialPosition();
    vm::Vec3 GetInitialPosition() const { return initialPosition; }
    float GetCurrentDistance() const { return currentDistance; }
    void SetCurrentLookDirection(vm::Vec3 point);
    /// A fireball met the enemy: the wizard becomes the target until the next step.
    virtual void AttackedByWizard();

    /// The target's Hero, or null when there is none (or it was destroyed).
    Hero* TargetHero() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    static constexpr float kSightRange = 14;
    static constexpr float kTurnFactor = 0.15f;
    static constexpr float kAlignedDegrees = 2;
    /// The sight ray runs parallel to the line between the feet at this height,
    /// so that the ground under both does not stop it.
    static constexpr float kEyeHeight = 1;

    static void Reflect(vm::FieldList<CommonAI>& f);

  protected:
    virtual void SetDistanceToClosestHero();
    virtual void SetTargetedHeroVisibility();
    /// Casts the sight ray toward the target, at most the sight range long, and
    /// keeps what it met in `hit`; the enemy's own body is seen through.
    bool CastSightRay();
    /// The sight ray met the target itself (or a part of it).
    bool HitIsTarget() const;
    /// One turn step toward a direction kept upright; the angle left after it.
    float TurnToward(vm::Vec3 direction, bool spherical);
    /// A turning state: mark the turn done and walk to the waypoint once aligned.
    void FinishTurnIfAligned(float degreesLeft);
    void SetBool(std::string_view name, bool value) const;
    void SetFloat(std::string_view name, float value) const;
    bool GetBool(std::string_view name) const;
    vm::Vec3 Position() const;
};
