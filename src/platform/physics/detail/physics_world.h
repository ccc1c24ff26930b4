#pragma once
// The Bullet side of the physics system. Only physics .cpp files include this.

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_settings.h"

namespace vm {
class Engine;
class HingeJoint;
class Rigidbody;
struct ColliderDebugShape;
}  // namespace vm

namespace vm::detail {

struct BodyEntry;

/// What the world keeps for one enabled collider. Entries are registered from
/// OnEnable and dropped from OnDisable, so the component pointer is live while the
/// entry is.
struct ColliderEntry {
    uint64_t id = 0;
    Collider* collider = nullptr;
    BodyEntry* owner = nullptr;  // the body it moves with; null when static
    int childIndex = -1;         // slot in the owner's compound (solid colliders)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders and triggers
    bool placed = false;
    uint64_t version = 0;
    ColliderShape key;
    Vec3 scale{1};
    bool trigger = false;
    int layer = 0;
    bool dead = false;
};

struct BodyEntry {
    uint64_t id = 0;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;  // compound order; null for a slot that left
    bool dirty = true;
    bool inWorld = false;
    bool kinematic = false;
    float mass = 0;
    int layer = 0;
    int depth = 0;
    uint64_t version = 0;
    Vec3 localPosition{0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 preStepVelocity{0};
    bool moving = false;  // a MovePosition of a dynamic body runs this step
    Vec3 velocityBeforeMove{0};
    float walkFriction = 0;  // the body's friction, while a walk step slides without it
    bool writeBack = false;  // a kinematic body moved by MovePosition
    bool dead = false;
};

struct JointEntry {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyEntry* own = nullptr;
    BodyEntry* connected = nullptr;
    bool framesKnown = false;
    BodyEntry* lastConnected = nullptr;
    Handle connectedHandle;
    btTransform frameInOwn;
    btTransform frameInOther;  // in the connected body's space, or world
    bool dirty = true;
};

/// A touching pair of colliders, lower id first, with contacts seen from the first.
struct PairKey {
    uint64_t a = 0;
    uint64_t b = 0;
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // from a's side; collider pointers unset
    Vec3 relativeVelocity{0};            // a minus b
    float impulse = 0;
};

enum class PairPhase { Enter, Stay, Exit };

struct PairEvent {
    PairPhase phase = PairPhase::Enter;
    Ref<Collider> a;
    Ref<Collider> b;
    PairState state;
};

class PhysicsWorld {
  public:
    PhysicsWorld(Engine& engine, PhysicsSettings& settings);
    ~PhysicsWorld();

    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Add(HingeJoint& j);
    void Remove(HingeJoint& j);

    void Step(float dt);
    /// While held, queries sync the world once and then take it as it stands.
    void HoldQuerySync(bool hold) {
        holdSync_ = hold;
        syncedWhileHeld_ = false;
    }
    void RefilterAll() { refilterAll_ = true; }
    void SetGravity(Vec3 g);

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                 QueryTriggers triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       LayerMask mask, QueryTriggers triggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                         QueryTriggers triggers);

    std::vector<ColliderDebugShape> DebugShapes() const;
    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t pairCount() const { return pairs_.size(); }

    float HingeAngle(const HingeJoint& j) const;
    float HingeVelocity(const HingeJoint& j) const;

    /// Which collider a Bullet object (and compound child) stands for.
    ColliderEntry* EntryOf(const btCollisionObject* object, int childIndex) const;
    bool Accepts(const ColliderEntry& e, LayerMask mask, QueryTriggers triggers) const;

  private:
    void SafePoint();
    void AssignOwners();
    void Place(ColliderEntry& e);
    void Unplace(ColliderEntry& e);
    void RebuildBody(BodyEntry& b);
    void RemoveBodyFromWorld(BodyEntry& b);
    void AddBodyToWorld(BodyEntry& b);
    void DropJointsOf(BodyEntry& b);
    void BuildJoint(JointEntry& j);
    void ApplyJointSettings(JointEntry& j);
    void SyncColliders();
    void SyncBodyPoses();
    void SyncBodyPose(BodyEntry& b);
    void ApplyBodyInputs(BodyEntry& b, float dt);
    void BeginWalkStep(BodyEntry& b, float dt);
    void ClearFrictionOfContacts(const btRigidBody& body);
    void DetectBodyChanges();
    void SyncForQuery();
    void WakeTouching(const ColliderEntry& e);
    void ApplyBodySettings(BodyEntry& b);
    void UpdateTriggersOnBodies();
    void WriteBack();
    void GatherPairs(std::map<PairKey, PairState>& out) const;
    void DerivePairEvents(std::map<PairKey, PairState>&& current);
    void ExitPairsOf(const ColliderEntry& e);
    void WakeOwner(const ColliderEntry* e);
    void Deliver();
    void DeliverSide(const PairEvent& ev, bool firstSide);
    ColliderEntry* FindById(uint64_t id) const;
    BodyEntry* BodyOf(GameObject& object) const;
    void SortBodies();

    Engine& engine_;
    PhysicsSettings& settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    uint64_t nextId_ = 1;
    std::unordered_map<const Collider*, std::unique_ptr<ColliderEntry>> colliders_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<BodyEntry>> bodies_;
    std::unordered_map<const HingeJoint*, std::unique_ptr<JointEntry>> joints_;
    std::unordered_map<uint64_t, ColliderEntry*> byId_;
    std::vector<BodyEntry*> bodyOrder_;  // parents before children
    // Entries that left while the world was busy; freed at the next safe point.
    std::vector<std::unique_ptr<ColliderEntry>> deadColliders_;
    std::vector<std::unique_ptr<BodyEntry>> deadBodies_;
    std::vector<std::unique_ptr<JointEntry>> deadJoints_;
    // Shapes a compound may still point at until its body rebuilds.
    std::vector<std::unique_ptr<btCollisionShape>> deadShapes_;
    std::map<PairKey, PairState> pairs_;
    std::vector<PairEvent> events_;
    size_t delivered_ = 0;
    bool ownersDirty_ = true;
    bool refilterAll_ = false;
    bool busy_ = false;  // stepping or delivering callbacks
    bool holdSync_ = false;
    bool syncedWhileHeld_ = false;
    bool delivering_ = false;
};

}  // namespace vm::detail
