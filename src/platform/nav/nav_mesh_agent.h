#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "platform/nav/nav_path.h"

namespace vm {

/// Walks its object over the navigation grid toward a destination each frame,
/// turning it toward its motion and keeping a little apart from other agents.
/// Paths are planned at once (never pending) and planned again when the grid
/// changes (an obstacle moved, opened or vanished).
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;
    /// Degrees per second.
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    /// Slows down before the end so as not to overshoot it.
    bool autoBraking = true;
    /// For the spacing between agents.
    float radius = 0.5f;
    /// Height of the object's origin above the ground.
    float baseOffset = 0;
    bool isStopped = false;
    bool updatePosition = true;
    bool updateRotation = true;

    /// Plans a path and follows it; false when no path (not even a partial one) exists.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    /// Plans without following; false for an invalid path.
    bool CalculatePath(Vec3 target, NavMeshPath& path) const;
    /// Follows a path planned before.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    /// Puts the agent at `position` (snapped to the ground), dropping its path.
    bool Warp(Vec3 position);

    bool hasPath() const { return !path_.corners.empty(); }
    bool pathPending() const { return false; }
    const NavMeshPath& path() const { return path_; }
    /// Invalid until a path was asked for.
    NavMeshPathStatus pathStatus() const { return path_.status; }
    /// Along the path to its end; infinity without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    Vec3 nextPosition() const;
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Reflect(FieldList<NavMeshAgent>& f);

    /// Moved by the navigation system: the spacing push of this frame.
    void Nudge(Vec3 offset);

  private:
    void Replan();
    void Steer(float dt);
    void Turn(float dt);

    Vec3 destination_{0};
    bool wantsDestination_ = false;
    NavMeshPath path_;
    size_t corner_ = 1;  // the corner being walked to
    uint64_t gridVersion_ = 0;
    Vec3 velocity_{0};
};

}  // namespace vm
