#pragma once
#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"

namespace vm {

class Engine;
class HingeJoint;
class Rigidbody;

namespace detail {
class PhysicsWorld;
}

/// A collider as a debug view draws it.
struct ColliderDebugShape {
    ColliderKind kind = ColliderKind::Box;
    Vec3 center{0};  // world
    Quat rotation{1, 0, 0, 0};
    Vec3 size{1};  // box, scaled
    float radius = 0;
    float height = 0;  // capsule, tip to tip along its local direction
    int direction = 1;
    bool isTrigger = false;
    bool hasBody = false;
    bool kinematic = false;
    bool sleeping = false;
    int layer = 0;
};

/// The physics world of one engine. Each fixed step it syncs moved transforms to
/// the bodies, steps the simulation once, writes dynamic bodies back to their
/// transforms and then delivers the contact and trigger callbacks found by
/// comparing this step's touching pairs with the previous step's.
///
/// Colliders, bodies and joints join and leave from their OnEnable/OnDisable; the
/// world's own objects are built and freed only at safe points (never while it
/// steps or delivers callbacks).
class PhysicsSystem : public EngineSystem {
  public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    void OnFixedSimulation(float dt) override;

    PhysicsSettings& settings() { return settings_; }
    const PhysicsSettings& settings() const { return settings_; }
    /// Layer pairs changed at run time; pairs already touching are checked again.
    void OnLayerMatrixChanged();
    void SetGravity(Vec3 g);

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);
    /// Between these, queries bring the world up to date only once: for a batch
    /// of many queries during which nothing moves (the navigation bake), so that
    /// the batch costs the queries, not the queries times the colliders.
    void BeginQueryBatch();
    void EndQueryBatch();

    /// Every collider in the world as it stands, for a debug view.
    std::vector<ColliderDebugShape> DebugShapes() const;
    /// How many colliders, bodies and touching pairs the world holds.
    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t touchingPairCount() const;

    // Used by the components as they are enabled and disabled.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(HingeJoint& j);
    void Remove(HingeJoint& j);
    // Used by Rigidbody and HingeJoint to read what the world knows.
    Vec3 BodyVelocity(const Rigidbody& rb) const;
    Vec3 BodyAngularVelocity(const Rigidbody& rb) const;
    bool BodySleeping(const Rigidbody& rb) const;
    float HingeAngle(const HingeJoint& j) const;
    float HingeVelocity(const HingeJoint& j) const;

    /// The physics system of the current engine (asserts that it exists).
    static PhysicsSystem& Current();

  private:
    Engine& engine_;
    PhysicsSettings settings_;
    std::unique_ptr<detail::PhysicsWorld> world_;
};

}  // namespace vm
