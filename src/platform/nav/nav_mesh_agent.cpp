/*
 * Walks an object along a list of path corners planned on the grid that NavSystem shares.
 * SetDestination and SetPath store the corners and the grid version they belong to, and corner_
 * marks the one being approached. Each Update first plans again if that version is out of date,
 * then lets Steer adjust velocity_, moves the object with its height taken from the grid, and
 * finally turns it. OnEnable and OnDisable add the agent to the navigation system and remove it.
 */
#include "platform/nav/nav_mesh_agent.h"

#include <algorithm>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/nav/nav_system.h"

namespace vm {
namespace {

// Closer than this to a corner counts as there.
constexpr float kCornerReached = 0.05f;

// Path distances and steering ignore height, so a corner up a ramp is reached by its x and z
// alone.
Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    // Stays set even when planning fails, so Update tries again once the grid changes.
    wantsDestination_ = true;
    Replan();
    return path_.status != NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::CalculatePath(Vec3 target, NavMeshPath& path) const {
    return NavSystem::Current().grid().FindPath(transform().position(), target, path) !=
           NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.empty()) {
        ResetPath();
        return false;
    }
    path_ = path;
    // Corner 0 is where the path begins, so walking starts towards corner 1 unless there is just
    // one.
    corner_ = path_.corners.size() > 1 ? 1 : 0;
    destination_ = path_.corners.back();
    wantsDestination_ = true;
    // Keeps the given path until the grid next changes; Update then plans afresh to its last
    // corner.
    gridVersion_ = NavSystem::Current().grid().version();
    return true;
}

void NavMeshAgent::ResetPath() {
    // Without this, the next grid change would make Update plan the dropped path again.
    wantsDestination_ = false;
    path_.corners.clear();
    corner_ = 1;
}

bool NavMeshAgent::Warp(Vec3 position) {
    const NavGrid& grid = NavSystem::Current().grid();
    ResetPath();
    velocity_ = Vec3(0);
    Vec3 p = position;
    int x, z;
    // The search reaches two cells, 1.0 for a cell size of 0.5. With nothing walkable that near,
    // the agent is still moved, but without snapping.
    if (!grid.Nearest(position, grid.cellSize() * 2, x, z)) {
        transform().SetPosition(position);
        return false;
    }
    if (!grid.IsWalkable(p)) p = grid.CellCenter(x, z);
    p.y = grid.SampleHeight(p) + baseOffset;
    transform().SetPosition(p);
    return true;
}

// Sums flat lengths from the agent through the corners still ahead: 3 to the next corner and 4
// from there to the end give 7.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return std::numeric_limits<float>::infinity();
    Vec3 from = transform().position();
    float total = 0;
    for (size_t i = corner_; i < path_.corners.size(); ++i) {
        total += glm::length(Flat(path_.corners[i] - from));
        from = path_.corners[i];
    }
    return total;
}

Vec3 NavMeshAgent::nextPosition() const {
    return hasPath() && corner_ < path_.corners.size() ? path_.corners[corner_]
                                                       : transform().position();
}

bool NavMeshAgent::isOnNavMesh() const {
    return NavSystem::Current().grid().IsWalkable(transform().position());
}

void NavMeshAgent::Replan() {
    const NavGrid& grid = NavSystem::Current().grid();
    // Recorded whatever the outcome, so a failed plan is not repeated every frame on an unchanged
    // grid.
    gridVersion_ = grid.version();
    grid.FindPath(transform().position(), destination_, path_);
    corner_ = path_.corners.size() > 1 ? 1 : 0;
}

void NavMeshAgent::OnEnable() {
    NavSystem::Current().Add(*this);
}

void NavMeshAgent::OnDisable() {
    NavSystem::Current().Remove(*this);
    // The path is kept, so an agent enabled again carries on along it from a standstill.
    velocity_ = Vec3(0);
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime();
    // Steer divides by dt, so a paused frame must end here.
    if (dt <= 0) return;
    if (wantsDestination_ && NavSystem::Current().grid().version() != gridVersion_) Replan();
    Steer(dt);
    if (updatePosition && velocity_ != Vec3(0)) {
        Vec3 p = transform().position() + velocity_ * dt;
        p.y = NavSystem::Current().grid().SampleHeight(p) + baseOffset;
        transform().SetPosition(p);
    }
    if (updateRotation) Turn(dt);
}

void NavMeshAgent::Steer(float dt) {
    Vec3 desired(0);
    if (!isStopped && hasPath()) {
        const Vec3 here = transform().position();
        // Skips corners already reached but never moves past the last one, which keeps corner_ a
        // valid index below.
        while (corner_ + 1 < path_.corners.size() &&
               glm::length(Flat(path_.corners[corner_] - here)) < kCornerReached) {
            ++corner_;
        }
        const float remaining = remainingDistance();
        const Vec3 toCorner = Flat(path_.corners[corner_] - here);
        const float distance = glm::length(toCorner);
        const bool last = corner_ + 1 >= path_.corners.size();
        if (last && remaining <= std::max(stoppingDistance, 1e-3f)) {
            desired = Vec3(0);
            if (stoppingDistance <= 0 && distance < kCornerReached) velocity_ = Vec3(0);
        } else if (distance > 1e-5f) {
            float want = speed;
            if (autoBraking && last && acceleration > 0) {
                // Just fast enough to stop on the end (or the stopping distance) in time.
                const float left = std::max(0.0f, remaining - stoppingDistance);
                // From v² = 2 · a · d: with acceleration 8 and 0.25 left the limit is 2, while
                // with 1 left it is 4 and the default speed of 3.5 applies.
                want = std::min(want, std::sqrt(2 * acceleration * left));
            }
            // Never past the corner within one frame.
            want = std::min(want, distance / dt);
            desired = toCorner / distance * want;
        }
    }
    velocity_ = MoveTowards(velocity_, desired, acceleration * dt);
    // Ends the slowdown at exactly zero, which Update tests before moving the object.
    if (isStopped && glm::length(velocity_) < 1e-3f) velocity_ = Vec3(0);
}

void NavMeshAgent::Turn(float dt) {
    const Vec3 flat = Flat(velocity_);
    // At a crawl the direction of motion is unreliable, so the agent keeps its facing.
    if (glm::length(flat) < 0.05f) return;
    const Quat target = LookRotation(flat);
    transform().SetRotation(RotateTowards(transform().rotation(), target, angularSpeed * dt));
}

void NavMeshAgent::Nudge(Vec3 offset) {
    if (!updatePosition) return;
    const NavGrid& grid = NavSystem::Current().grid();
    Vec3 p = transform().position() + Flat(offset);
    // A push that would land off the walkable cells is dropped whole, so spacing cannot shove an
    // agent into a wall.
    if (!grid.IsWalkable(p)) return;
    p.y = grid.SampleHeight(p) + baseOffset;
    transform().SetPosition(p);
}

// Lists the settings; the destination, path and velocity are running state and stay out.
void NavMeshAgent::Reflect(FieldList<NavMeshAgent>& f) {
    f.Add("speed", &NavMeshAgent::speed);
    f.Add("angularSpeed", &NavMeshAgent::angularSpeed);
    f.Add("acceleration", &NavMeshAgent::acceleration);
    f.Add("stoppingDistance", &NavMeshAgent::stoppingDistance);
    f.Add("autoBraking", &NavMeshAgent::autoBraking);
    f.Add("radius", &NavMeshAgent::radius);
    f.Add("baseOffset", &NavMeshAgent::baseOffset);
    f.Add("isStopped", &NavMeshAgent::isStopped);
    f.Add("updatePosition", &NavMeshAgent::updatePosition);
    f.Add("updateRotation", &NavMeshAgent::updateRotation);
}

VM_REGISTER_COMPONENT(NavMeshAgent, Component)

}  // namespace vm
