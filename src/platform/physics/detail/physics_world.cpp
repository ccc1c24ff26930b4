/*
 * Runs the Bullet world behind colliders, rigid bodies and hinge joints. Solid colliders under a
 * body become children of that body's compound shape, while triggers and colliders without a body
 * get a collision object of their own. Components are tracked through entries, and structural
 * changes wait for a safe point, when no simulation or callback is running. A step copies
 * transforms and gathered inputs in, simulates once, writes poses back, compares the touching
 * pairs with the previous ones and delivers callbacks. Queries bring the transforms up to date
 * first, unless a step is running or the sync is held.
 */
#include "platform/physics/detail/physics_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/detail/bullet_convert.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace vm::detail {
namespace {

// Bullet keeps contact points a little before the shapes meet; closer than this
// counts as touching.
constexpr float kTouchDistance = 0.005f;
// Caps the length of a ray, so that an infinite distance still gives a finite end point.
constexpr float kMaxRayDistance = 1.0e5f;
// The user index of a Bullet object tells which entry its user pointer leads to: a ColliderEntry
// for 0, a BodyEntry for 1. The casts below depend on both being set together.
constexpr int kColliderTag = 0;
constexpr int kBodyTag = 1;

/// Bullet's damping factor per second that gives "lose drag × dt of the velocity per step".
float DragToDamping(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet keeps (1 - damping) to the power dt of the velocity in a step, so the root 1/dt
    // cancels that power. Drag 1 at dt 0.02 should keep 0.98, and 1 - 0.98^50 gives a damping of
    // about 0.64. A drag so high that drag × dt passes 1 keeps nothing.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

// The pose carries no scale, because MakeShape has already worked the scale into the shape. The
// centre comes from the recorded key, so the key must be set before this is called.
btTransform ShapeWorld(const ColliderEntry& e) {
    const Transform& t = e.collider->transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(e.key.center)));
}

// Bullet takes a body's origin as its centre of mass, so the mass centres on the object's
// position, wherever the colliders sit around it.
btTransform BodyWorld(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

/// Where a solid child sits inside its body's compound.
btTransform LocalOffset(const BodyEntry& b, const ColliderEntry& e) {
    return BodyWorld(*b.rb).inverse() * ShapeWorld(e);
}

// The limit on the origins is a squared length, so they may lie up to 1e-6 apart. The absolute
// value is needed because q and -q are the same rotation.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

/// An object that is on its way out (its own destroy or an ancestor's).
bool Doomed(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        if (t->gameObject().isDestroyRequested()) return true;
    }
    return false;
}

// What the layer filter needs to know about one object. Two sides with the same body that is not
// null belong together.
struct Side {
    bool valid = false;
    int layer = 0;
    const BodyEntry* body = nullptr;
};

// A body answers with the layer of its own object, so the layers of its solid children play no
// part in what it collides with. A separate collider object answers with its own layer, and its
// owner links a trigger to the body it rides on.
Side SideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) {
        const auto* b = static_cast<const BodyEntry*>(o->getUserPointer());
        return {b != nullptr, b ? b->layer : 0, b};
    }
    const auto* e = static_cast<const ColliderEntry*>(o->getUserPointer());
    if (!e || e->dead) return {};
    return {true, e->layer, e->owner};
}

/// Pairs only where a body takes part, never within one body, and as the layer
/// matrix allows.
class LayerFilter : public btOverlapFilterCallback {
  public:
    explicit LayerFilter(const PhysicsSettings& settings) : settings_(settings) {}
    // Bullet asks this when a pair of overlapping boxes is formed, not at each step. A later
    // change of layer therefore counts only once the object has been taken out of the world and
    // added again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Side s0 = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Side s1 = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!s0.valid || !s1.valid) return false;
        if (!s0.body && !s1.body) return false;
        if (s0.body && s0.body == s1.body) return false;
        return settings_.Collides(s0.layer, s1.layer);
    }

  private:
    const PhysicsSettings& settings_;
};

// Default leaves the choice to the project settings; the other values decide by themselves.
bool HitsTriggers(QueryTriggers q, const PhysicsSettings& s) {
    return q == QueryTriggers::Collide || (q == QueryTriggers::Default && s.queriesHitTriggers);
}

RaycastHit MakeHit(Collider& c, Vec3 point, Vec3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = SafeNormalize(normal);
    h.distance = distance;
    h.collider = &c;
    h.rigidbody = c.attachedRigidbody();
    h.gameObject = &c.gameObject();
    h.transform = &c.transform();
    return h;
}

/// Collects ray hits collider by collider, so that each compound child answers to
/// its own layer and trigger flag.
class RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    // With `all` unset the collector ends up with the nearest accepted hit, otherwise with one hit
    // per collider. The points from and to must be the ones given to rayTest, since hit points are
    // worked out from them.
    RayCollector(const PhysicsWorld& world, LayerMask mask, QueryTriggers triggers, bool all,
                 Vec3 from, Vec3 to)
        : world_(world), mask_(mask), triggers_(triggers), all_(all), from_(from), to_(to) {}

    // A body passes as a whole, because its children may lie on different layers; addSingleResult
    // then judges the child that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kBodyTag) return true;
        const ColliderEntry* e = world_.EntryOf(o, -1);
        return e && world_.Accepts(*e, mask_, triggers_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // For a child of a compound, Bullet passes the child's index in the field named for
        // triangles. Without shape info the index is -1, and EntryOf then answers for a collider's
        // own object or a body with a single child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const ColliderEntry* e = world_.EntryOf(r.m_collisionObject, child);
        // A refused collider leaves the closest fraction as it was, so the ray goes on to whatever
        // lies behind it.
        if (!e || !world_.Accepts(*e, mask_, triggers_)) return m_closestHitFraction;
        btVector3 normal = r.m_hitNormalLocal;
        if (!normalInWorldSpace)
            normal = r.m_collisionObject->getWorldTransform().getBasis() * normal;
        const float fraction = r.m_hitFraction;
        const Vec3 point = from_ + (to_ - from_) * fraction;
        RaycastHit hit = MakeHit(*e->collider, point, ToVm(normal), glm::length(point - from_));
        if (all_) {
            // A collider stays in the list once, with its nearest hit.
            auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) {
                return h.collider == hit.collider;
            });
            if (same == hits.end()) {
                hits.push_back(hit);
            } else if (hit.distance < same->distance) {
                *same = hit;
            }
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;  // keep going: every hit counts
        }
        // The closest fraction starts at 1, so a hit exactly at the end of the ray is not below
        // it; the check for an empty list lets that hit count.
        if (fraction < m_closestHitFraction || hits.empty()) {
            m_closestHitFraction = fraction;
            m_collisionObject = r.m_collisionObject;
            hits.assign(1, hit);
        }
        return fraction;
    }

    std::vector<RaycastHit> hits;

  private:
    const PhysicsWorld& world_;
    LayerMask mask_;
    QueryTriggers triggers_;
    bool all_;
    Vec3 from_, to_;
};

// Gathers the entries that overlap a probe object. A collider is added once for each contact
// point, so the caller has to remove the repeats.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
  public:
    OverlapCollector(const PhysicsWorld& world, const btCollisionObject* probe, LayerMask mask,
                     QueryTriggers t)
        : world_(world), probe_(probe), mask_(mask), triggers_(t) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == probe_) return false;
        if (o->getUserIndex() == kBodyTag) return true;
        const ColliderEntry* e = world_.EntryOf(o, -1);
        return e && world_.Accepts(*e, mask_, triggers_);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                             int index0, const btCollisionObjectWrapper* w1, int,
                             int index1) override {
        // Bullet can also report points between shapes that are close but still apart; a positive
        // distance is such a gap. A distance of 0 counts as touching.
        if (cp.getDistance() > 0) return 0;
        // The probe may come as either of the two sides, and the child index must be taken from
        // the other one.
        const bool probeFirst = w0->getCollisionObject() == probe_;
        const btCollisionObject* other =
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const ColliderEntry* e = world_.EntryOf(other, probeFirst ? index1 : index0);
        if (e && world_.Accepts(*e, mask_, triggers_)) found.push_back(e);
        return 0;
    }

    std::vector<const ColliderEntry*> found;

  private:
    const PhysicsWorld& world_;
    const btCollisionObject* probe_;
    LayerMask mask_;
    QueryTriggers triggers_;
};

// Builds a Bullet shape with the object's scale worked in, which is why a new scale needs a new
// shape. The lower bounds of 0.001 give a flat or zero-sized collider some extent. Mirrored scales
// count by their absolute value.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vec3 scale) {
    const Vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderKind::Box: {
            const Vec3 half = glm::max(s.size * a * 0.5f, Vec3(0.001f));
            return std::make_unique<btBoxShape>(ToBt(half));
        }
        case ColliderKind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(0.001f, s.radius * std::max({a.x, a.y, a.z})));
        case ColliderKind::Capsule: {
            const int axis = std::clamp(s.direction, 0, 2);
            const float along = a[axis];
            const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
            const float r = std::max(0.001f, s.radius * across);
            // Bullet's capsule height is the distance between the centres of the caps: height 2
            // with radius 0.5 gives a cylinder of 1, and a height below the diameter gives 0.
            const float cylinder = std::max(0.0f, s.height * along - 2 * r);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

// Builds a right-handed frame whose x axis runs along `axis`, the line a hinge turns about. An
// axis without length falls back to x.
btMatrix3x3 BasisAlong(Vec3 axis) {
    const Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(1, 0, 0);
    // An axis close to y is crossed with z instead, because the cross product of nearly parallel
    // vectors has no dependable direction.
    const Vec3 helper = std::abs(x.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    const Vec3 z = glm::normalize(glm::cross(x, helper));
    const Vec3 y = glm::cross(z, x);
    // Bullet takes the elements row by row, so the three axes end up as columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld(Engine& engine, PhysicsSettings& settings)
    : engine_(engine), settings_(settings) {
    // The library's default pools (4096 contact manifolds and algorithms, about 4 MiB)
    // are laid out whole at start; a level keeps far fewer contacts at once, and past a
    // full pool the library allocates each one by itself.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps bare pointers to the configuration, dispatcher, broadphase and solver, so
    // these must outlive it; the destructor resets the world by hand before the members go.
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    filter_ = std::make_unique<LayerFilter>(settings_);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setGravity(ToBt(settings_.gravity));
    // Static colliders update their boxes when they move; the rest are active.
    world_->setForceUpdateAllAabbs(false);
}

// Takes everything out of the world first and frees it afterwards. A constraint points at its
// bodies, and a body's compound points at shapes owned by collider entries, so joints are freed
// before bodies and bodies before colliders. The dead lists are walked too, because what waits
// there for a safe point may still be in the Bullet world.
PhysicsWorld::~PhysicsWorld() {
    for (auto& [joint, j] : joints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    }
    for (auto& j : deadJoints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    }
    for (auto& [rb, b] : bodies_) RemoveBodyFromWorld(*b);
    for (auto& b : deadBodies_) RemoveBodyFromWorld(*b);
    for (auto& [c, e] : colliders_) {
        if (e->object) world_->removeCollisionObject(e->object.get());
    }
    for (auto& e : deadColliders_) {
        if (e->object) world_->removeCollisionObject(e->object.get());
    }
    joints_.clear();
    deadJoints_.clear();
    bodies_.clear();
    deadBodies_.clear();
    colliders_.clear();
    deadColliders_.clear();
    world_.reset();
}

void PhysicsWorld::SetGravity(Vec3 g) {
    settings_.gravity = g;
    world_->setGravity(ToBt(g));
    // A sleeping body would hang where it is in spite of the new gravity, so all bodies are woken.
    // The next step hands them the new value through ApplyBodySettings.
    for (auto& [rb, b] : bodies_) {
        if (b->body) b->body->activate(true);
    }
}

// ---------------------------------------------------------------- joining and leaving

void PhysicsWorld::Add(Collider& c) {
    // A collider that is already known is left as it is. For a new one only the entry is made
    // here; its shape follows when AssignOwners places it at the next safe point.
    if (colliders_.count(&c)) return;
    auto e = std::make_unique<ColliderEntry>();
    // Ids only rise, shared between colliders and bodies. They give an order by time of joining,
    // and a pair key cannot be mistaken for that of a later collider.
    e->id = nextId_++;
    e->collider = &c;
    byId_[e->id] = e.get();
    colliders_[&c] = std::move(e);
    ownersDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    auto it = colliders_.find(&c);
    if (it == colliders_.end()) return;
    ColliderEntry& e = *it->second;
    // Must come first: ExitPairsOf looks both partners up by id, and this one can no longer be
    // found once its id is erased below.
    ExitPairsOf(e);
    e.dead = true;
    if (e.owner && e.childIndex >= 0) {
        // The slot is emptied and not erased, so the other children's indices still match the
        // compound until the body is rebuilt.
        e.owner->children[e.childIndex] = nullptr;
        e.owner->dirty = true;
    }
    byId_.erase(e.id);
    // The entry owns the shape and the object that Bullet may still point at, so it is kept until
    // a safe point can take them out.
    deadColliders_.push_back(std::move(it->second));
    colliders_.erase(it);
    // Exit callbacks go out at once. During a delivery they are left to the loop already running,
    // which picks up events added behind its index.
    if (!delivering_) Deliver();
    if (!busy_) SafePoint();
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (bodies_.count(&rb)) return;
    auto b = std::make_unique<BodyEntry>();
    b->id = nextId_++;
    b->rb = &rb;
    b->kinematic = rb.isKinematic;
    // The component keeps a bare pointer to its entry; Remove clears it before the entry can be
    // freed.
    rb.entry_ = b.get();
    bodies_[&rb] = std::move(b);
    // Colliders at or below this object may have belonged to a body further up or to none, so all
    // owners are worked out again.
    ownersDirty_ = true;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    auto it = bodies_.find(&rb);
    if (it == bodies_.end()) return;
    BodyEntry& b = *it->second;
    // Keep what the body knew for scripts that read it after it left.
    if (b.body) {
        rb.velocity_ = ToVm(b.body->getLinearVelocity());
        rb.angularVelocity_ = ToVm(b.body->getAngularVelocity());
    }
    rb.entry_ = nullptr;
    // Colliders and joints may still point at this entry. It stays allocated, marked dead, until
    // SafePoint has moved the colliders elsewhere and cleared the joints' pointers.
    b.dead = true;
    b.rb = nullptr;
    deadBodies_.push_back(std::move(it->second));
    bodies_.erase(it);
    ownersDirty_ = true;
    if (!busy_) SafePoint();
}

// No constraint is made here, since the joint can join before its bodies do; BuildJoint makes it
// at a safe point.
void PhysicsWorld::Add(HingeJoint& j) {
    if (joints_.count(&j)) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &j;
    j.entry_ = entry.get();
    joints_[&j] = std::move(entry);
}

void PhysicsWorld::Remove(HingeJoint& j) {
    auto it = joints_.find(&j);
    if (it == joints_.end()) return;
    j.entry_ = nullptr;
    it->second->joint = nullptr;
    // The constraint is still in the Bullet world, so the entry that owns it waits on the dead
    // list.
    deadJoints_.push_back(std::move(it->second));
    joints_.erase(it);
    if (!busy_) SafePoint();
}

// ---------------------------------------------------------------- safe point

void PhysicsWorld::SafePoint() {
    // Applies the waiting changes in an order that never leaves Bullet with a pointer to something
    // freed. Constraints of removed joints go first, colliders move away from dead bodies before
    // those are freed, and compounds are rebuilt before the shapes they gave up are dropped.
    // Joints are built after the bodies they connect.
    assert(!busy_ && "the physics world changes only at safe points");
    for (auto& j : deadJoints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    }
    deadJoints_.clear();
    for (auto& [joint, j] : joints_) {
        // A joint whose body has died or is due for a rebuild loses its constraint here and is
        // marked to be built again further down.
        const bool lost = (j->own && (j->own->dead || j->own->dirty)) ||
                          (j->connected && (j->connected->dead || j->connected->dirty));
        if (lost && j->constraint) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
        if (lost) j->dirty = true;
    }
    // Must run before the loops below: it needs the dead bodies still allocated to empty their
    // slots, and it marks bodies dirty that have to be rebuilt in this same pass.
    if (ownersDirty_) AssignOwners();
    for (auto& b : deadBodies_) {
        RemoveBodyFromWorld(*b);
        // The body entry is about to be freed, so no joint may go on naming it as its own or
        // connected body.
        for (auto& j : joints_) {
            if (j.second->own == b.get()) j.second->own = nullptr;
            if (j.second->connected == b.get()) j.second->connected = nullptr;
        }
    }
    deadBodies_.clear();
    bool reordered = false;
    for (auto& [rb, b] : bodies_) {
        if (b->dirty) {
            RebuildBody(*b);
            reordered = true;
        }
    }
    // The rebuilt compounds no longer use these shapes, so they can be freed now and not earlier.
    deadShapes_.clear();
    for (auto& e : deadColliders_) {
        if (e->object && e->placed) world_->removeCollisionObject(e->object.get());
    }
    deadColliders_.clear();
    // bodyOrder_ holds bare pointers, so it must be made anew whenever a body has joined or left.
    // Add and Remove record that in ownersDirty_, which is why the flag is cleared only after this
    // line.
    if (reordered || ownersDirty_) SortBodies();
    ownersDirty_ = false;
    for (auto& [joint, j] : joints_) {
        if (j->dirty) BuildJoint(*j);
    }
    // Pairs that already exist are not filtered again by themselves. Taking each object out and
    // putting it back makes Bullet form its pairs under the present rules.
    if (refilterAll_) {
        refilterAll_ = false;
        for (auto& [c, e] : colliders_) {
            if (!e->object || !e->placed) continue;
            world_->removeCollisionObject(e->object.get());
            world_->addCollisionObject(e->object.get());
        }
        for (auto& [rb, b] : bodies_) {
            if (!b->inWorld) continue;
            RemoveBodyFromWorld(*b);
            AddBodyToWorld(*b);
        }
    }
}

// Starts at the object itself and climbs to the nearest Rigidbody that has an entry. One that was
// not added, or has left, is passed over, so a collider can fall to a body further up or to none,
// which gives null.
BodyEntry* PhysicsWorld::BodyOf(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>()) {
            auto it = bodies_.find(rb);
            if (it != bodies_.end()) return it->second.get();
        }
    }
    return nullptr;
}

// Moves each collider to the body that now applies to it and leaves those alone that are already
// placed there. Unplace has to run while `owner` still names the old body, or the slot in that
// body's child list would not be emptied.
void PhysicsWorld::AssignOwners() {
    for (auto& [c, e] : colliders_) {
        BodyEntry* want = BodyOf(c->gameObject());
        if (e->placed && want == e->owner) continue;
        Unplace(*e);
        e->owner = want;
        Place(*e);
    }
}

// Records the shape, scale, trigger flag, layer and transform version it works from; SyncColliders
// later compares the component with these records to find out what changed. The owner must be set
// beforehand, since it decides how the collider is attached.
void PhysicsWorld::Place(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.key = c.shape();
    e.scale = c.transform().lossyScale();
    e.trigger = c.isTrigger;
    e.layer = c.gameObject().layer();
    e.version = c.transform().version();
    e.shape = MakeShape(e.key, e.scale);
    const float friction = c.friction >= 0 ? c.friction : settings_.defaultFriction;
    if (e.owner && !e.trigger) {
        // The index holds until the owner is rebuilt, which closes gaps and numbers the children
        // again. The shape enters the compound only then, so marking the owner dirty is what makes
        // the collider take effect.
        e.childIndex = static_cast<int>(e.owner->children.size());
        e.owner->children.push_back(&e);
        e.owner->dirty = true;
        e.placed = true;
        return;
    }
    e.childIndex = -1;
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.shape.get());
    e.object->setWorldTransform(ShapeWorld(e));
    e.object->setUserPointer(&e);
    e.object->setUserIndex(kColliderTag);
    e.object->setFriction(friction);
    e.object->setRestitution(c.bounciness);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Without contact response Bullet still finds contact points, which the trigger events are
    // made from, but nothing is pushed.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on a body travels with it, while Bullet expects static objects to stay put, so it
    // is marked kinematic instead.
    if (e.owner)
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    e.object->setCollisionFlags(flags);
    // Triggers keep testing sleeping bodies; plain static colliders sleep.
    e.object->forceActivationState(e.trigger || e.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Added after everything else is set, because Bullet takes the box from the shape and pose,
    // and the pair filter reads the entry through the user pointer.
    world_->addCollisionObject(e.object.get());
    e.placed = true;
}

// Undoes Place but keeps the entry, its id and its pairs. A collider that is placed again straight
// away and still touches its partner therefore gets a stay at the next step and not a second
// enter.
void PhysicsWorld::Unplace(ColliderEntry& e) {
    if (!e.placed) return;
    if (e.object) {
        world_->removeCollisionObject(e.object.get());
        e.object.reset();
    } else if (e.owner && e.childIndex >= 0 &&
               e.childIndex < static_cast<int>(e.owner->children.size())) {
        // A solid child has no object of its own; its slot is emptied and the body's rebuild
        // closes the gap.
        e.owner->children[e.childIndex] = nullptr;
        e.owner->dirty = true;
        if (e.owner->compound) {
            // The compound still points at the old shape until the body rebuilds.
            deadShapes_.push_back(std::move(e.shape));
        }
    }
    e.childIndex = -1;
    e.placed = false;
}

// A body that is already out of the world is left alone, so callers need not check.
void PhysicsWorld::RemoveBodyFromWorld(BodyEntry& b) {
    if (b.inWorld && b.body) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::AddBodyToWorld(BodyEntry& b) {
    // Read before the body is added, since the pair filter asks for this layer while Bullet forms
    // the new pairs.
    b.layer = b.rb->gameObject().layer();
    world_->addRigidBody(b.body.get());
    b.inWorld = true;
    // Must follow addRigidBody, because Bullet may give a body the world's gravity as it is added;
    // this takes it away again where useGravity is off.
    ApplyBodySettings(b);
}

// Makes a new compound from the child list and gives it to the body. The Bullet body is created on
// the first call and reused afterwards, so a dynamic body keeps its velocity through a rebuild. It
// is out of the world meanwhile and is added back at the end.
void PhysicsWorld::RebuildBody(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    RemoveBodyFromWorld(b);
    // Drops the slots of colliders that left, and the loop below numbers the rest again. Child i
    // of the compound is then children[i], which EntryOf needs to turn Bullet's child index into a
    // collider.
    std::erase(b.children, nullptr);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    for (size_t i = 0; i < b.children.size(); ++i) {
        b.children[i]->childIndex = static_cast<int>(i);
        compound->addChildShape(LocalOffset(b, *b.children[i]), b.children[i]->shape.get());
    }
    const bool wasKinematic = b.kinematic;
    b.kinematic = rb.isKinematic;
    b.mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic) {
        if (b.children.empty()) {
            // There is no shape to work the inertia out from, and Bullet would read an inertia of
            // 0 as a body that cannot be turned. A mass of 2 gets 0.2 about each axis.
            inertia = btVector3(1, 1, 1) * b.mass * 0.1f;
        } else {
            compound->calculateLocalInertia(b.mass, inertia);
        }
    }
    // Bullet treats a mass of 0 as immovable by forces, as a kinematic body should be; b.mass
    // keeps the real value.
    const float mass = b.kinematic ? 0.0f : b.mass;
    if (!b.body) {
        // No motion state is given: poses go in through SyncBodyPose and come out through
        // WriteBack.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyTag);
    } else {
        b.body->setCollisionShape(compound.get());
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
    }
    // This frees the previous compound, so the body must already hold the new one.
    b.compound = std::move(compound);
    int flags = b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    // Bullet keeps one friction and one bounciness per body, so those of the first child stand for
    // the whole compound.
    const Collider* first = b.children.empty() ? nullptr : b.children.front()->collider;
    b.body->setFriction(first && first->friction >= 0 ? first->friction
                                                      : settings_.defaultFriction);
    b.body->setRestitution(first ? first->bounciness : 0);
    const btTransform world = BodyWorld(rb);
    b.body->setWorldTransform(world);
    // Bullet derives a kinematic body's velocity from the way between this pose and the world
    // pose. Setting both alike keeps the placement from being read as motion.
    b.body->setInterpolationWorldTransform(world);
    // Velocity is cleared for a kinematic body and on a switch between kinematic and dynamic in
    // either direction.
    if (wasKinematic != b.kinematic || b.kinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Marks the pose as known, so SyncBodyPose does not take it for a change made from outside.
    b.version = rb.transform().version();
    b.localPosition = rb.transform().localPosition();
    b.localRotation = rb.transform().localRotation();
    b.dirty = false;
    AddBodyToWorld(b);
}

// Puts parents before their descendants, and bodies of equal depth in the order they joined.
// WriteBack relies on this: writing a parent's transform carries its children along, so a child's
// own pose has to be written after it.
void PhysicsWorld::SortBodies() {
    bodyOrder_.clear();
    for (auto& [rb, b] : bodies_) {
        int depth = 0;
        for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
        b->depth = depth;
        bodyOrder_.push_back(b.get());
    }
    std::sort(bodyOrder_.begin(), bodyOrder_.end(), [](const BodyEntry* a, const BodyEntry* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
    });
}

// ---------------------------------------------------------------- syncing

void PhysicsWorld::WakeTouching(const ColliderEntry& e) {
    // The pairs are those of the last step, so this reaches the bodies resting against the
    // collider before it changes; asleep, they would stay where they are without support. A
    // partner that has left is not found by its id and is skipped.
    for (const auto& [key, state] : pairs_) {
        if (key.a != e.id && key.b != e.id) continue;
        const ColliderEntry* other = FindById(key.a == e.id ? key.b : key.a);
        if (other && other->owner && other->owner->body) other->owner->body->activate(true);
    }
}

// Finds what changed on the colliders since the last pass and does as little as each change needs.
// A new shape, scale or trigger flag places the collider anew, a new layer adds its object again,
// and a plain move updates a pose. Changes of owner or of a body's children are only marked here,
// so a SafePoint has to follow.
void PhysicsWorld::SyncColliders() {
    for (auto& [c, entry] : colliders_) {
        ColliderEntry& e = *entry;
        const Transform& t = c->transform();
        const bool moved = t.version() != e.version;
        bool reshape = c->shape() != e.key || c->isTrigger != e.trigger;
        if (moved) {
            reshape = reshape || t.lossyScale() != e.scale;
            // A move in the hierarchy can put the collider under another body. The owner is only
            // flagged as stale, since AssignOwners has to do the exchange at a safe point.
            if (BodyOf(c->gameObject()) != e.owner) ownersDirty_ = true;
        }
        if (reshape) {
            WakeTouching(e);
            Unplace(e);
            Place(e);
            continue;
        }
        if (e.object && c->gameObject().layer() != e.layer) {
            e.layer = c->gameObject().layer();
            // Taking the object out and adding it again lets the filter judge its pairs by the new
            // layer.
            world_->removeCollisionObject(e.object.get());
            world_->addCollisionObject(e.object.get());
        }
        if (!moved) continue;
        e.version = t.version();
        if (e.object) {
            e.object->setWorldTransform(ShapeWorld(e));
            e.object->setInterpolationWorldTransform(ShapeWorld(e));
            // The world refreshes the boxes of active objects only, so an object that sleeps as
            // static must have its box updated by hand after a move.
            world_->updateSingleAabb(e.object.get());
            // A collider without a body may have been holding up a sleeping one, which has to
            // notice that it moved.
            if (!e.owner) WakeTouching(e);
        } else if (e.owner && e.owner->compound && e.childIndex >= 0 && !e.owner->dirty) {
            // The version also changes when the whole body moves and takes the collider along.
            // Only an offset that differs from the one in the compound means that the child
            // shifted within its body. A dirty body is skipped, as its rebuild works out all
            // offsets anyway.
            const btTransform offset = LocalOffset(*e.owner, e);
            if (!SameTransform(offset, e.owner->compound->getChildTransform(e.childIndex))) {
                e.owner->compound->updateChildTransform(e.childIndex, offset, true);
                if (e.owner->inWorld) world_->updateSingleAabb(e.owner->body.get());
            }
        }
    }
}

// Puts the objects that ride on a body at the place their transforms give, just before the
// simulation. Storing the version tells the next SyncColliders that this pose is already in
// Bullet.
void PhysicsWorld::UpdateTriggersOnBodies() {
    for (auto& [c, e] : colliders_) {
        if (!e->object || !e->owner) continue;
        e->object->setWorldTransform(ShapeWorld(*e));
        e->version = c->transform().version();
        world_->updateSingleAabb(e->object.get());
    }
}

// A switch of isKinematic needs a rebuild, which the second SafePoint in Step carries out. A new
// layer only needs the body out of the world and in again, so that its pairs are filtered anew.
void PhysicsWorld::DetectBodyChanges() {
    for (auto& [rb, b] : bodies_) {
        if (rb->isKinematic != b->kinematic) b->dirty = true;
        if (b->inWorld && rb->gameObject().layer() != b->layer) {
            RemoveBodyFromWorld(*b);
            AddBodyToWorld(*b);
        }
    }
}

// Copies the component's settings to the Bullet body whenever it is added to the world and before
// each step, so a script can write these fields at any time and the next step uses them.
void PhysicsWorld::ApplyBodySettings(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const float dt = engine_.time().fixedDeltaTime;
    body.setDamping(DragToDamping(rb.drag, dt), DragToDamping(rb.angularDrag, dt));
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(settings_.gravity));
    } else {
        // The flag keeps a later change of the world's gravity from reaching this body; the vector
        // already stored in the body has to be cleared as well.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    const RigidbodyConstraintSet c = rb.constraints;
    // A factor of 0 cancels the forces and impulses along that axis, and 1 lets them through
    // whole.
    body.setLinearFactor(btVector3(c.Has(kFreezePositionX) ? 0 : 1, c.Has(kFreezePositionY) ? 0 : 1,
                                   c.Has(kFreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(c.Has(kFreezeRotationX) ? 0 : 1,
                                    c.Has(kFreezeRotationY) ? 0 : 1,
                                    c.Has(kFreezeRotationZ) ? 0 : 1));
    body.setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
    const float mass = std::max(rb.mass, 1e-4f);
    // A new mass is taken over without a rebuild. Inertia grows with mass, so it must be worked
    // out again along with it. A kinematic body stays at mass 0 in Bullet.
    if (!b.kinematic && mass != b.mass) {
        b.mass = mass;
        btVector3 inertia(1, 1, 1);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
    }
}

// Takes over a pose that something other than the simulation has set. WriteBack and RebuildBody
// store the version they leave behind, so an equal version means there is nothing to do.
void PhysicsWorld::SyncBodyPose(BodyEntry& b) {
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    if (!b.body || t.version() == b.version) return;
    btRigidBody& body = *b.body;
    // Moved with its parent (riding a platform) keeps its motion; moved itself is a teleport.
    const bool rode =
        t.parent() && t.localPosition() == b.localPosition && t.localRotation() == b.localRotation;
    const btTransform world = BodyWorld(rb);
    body.setWorldTransform(world);
    body.setInterpolationWorldTransform(world);
    if (!b.kinematic) {
        // A teleport stops the body, except that a velocity the script wrote since the last step
        // is kept, since it was meant for the new place.
        if (!rode && !rb.velocityWritten_) body.setLinearVelocity(btVector3(0, 0, 0));
        if (!rode && !rb.angularVelocityWritten_) body.setAngularVelocity(btVector3(0, 0, 0));
        body.activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(&body);
    b.version = t.version();
    // Kept to tell the next time whether the body was moved itself or carried by its parent: a
    // carried body has a new version but the same local pose.
    b.localPosition = t.localPosition();
    b.localRotation = t.localRotation();
}

void PhysicsWorld::SyncBodyPoses() {
    for (BodyEntry* b : bodyOrder_) SyncBodyPose(*b);
}

// Hands over what the component gathered since the last step, in a set order: settings, written
// velocities, pushes, move targets, then sleep and wake. Later stages build on or override earlier
// ones, so the order is part of the result. The body must already be in the world with its pose
// synced.
void PhysicsWorld::ApplyBodyInputs(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    ApplyBodySettings(b);
    bool wake = false;
    // The flag is not cleared here but in WriteBack, after the step.
    if (rb.velocityWritten_) {
        body.setLinearVelocity(ToBt(rb.velocity_));
        wake = true;
    }
    if (rb.angularVelocityWritten_) {
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
        wake = true;
    }
    if (!b.kinematic) {
        const bool pushed = rb.pendingForce_ != Vec3(0) || rb.pendingTorque_ != Vec3(0) ||
                            rb.pendingImpulse_ != Vec3(0) || rb.pendingAngularImpulse_ != Vec3(0) ||
                            rb.pendingVelocityChange_ != Vec3(0) ||
                            rb.pendingAngularVelocityChange_ != Vec3(0);
        if (pushed) {
            body.activate(true);
            // Forces and torques act over the length of the step, while impulses and velocity
            // changes alter the velocity at once.
            body.applyCentralForce(ToBt(rb.pendingForce_));
            body.applyTorque(ToBt(rb.pendingTorque_));
            body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
            body.applyTorqueImpulse(ToBt(rb.pendingAngularImpulse_));
            // Bullet does not apply the axis factors to a velocity that is set directly, so they
            // are multiplied in here to keep frozen axes still.
            body.setLinearVelocity(body.getLinearVelocity() +
                                   ToBt(rb.pendingVelocityChange_) * body.getLinearFactor());
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(rb.pendingAngularVelocityChange_) *
                                        body.getAngularFactor());
            wake = true;
        }
    }
    // Cleared for kinematic bodies too, or their unused pushes would pile up and all act at once
    // when the body turns dynamic.
    rb.pendingForce_ = rb.pendingTorque_ = rb.pendingImpulse_ = rb.pendingAngularImpulse_ = Vec3(0);
    rb.pendingVelocityChange_ = rb.pendingAngularVelocityChange_ = Vec3(0);
    if (rb.hasMoveTarget_ || rb.hasRotationTarget_) {
        btTransform target = body.getWorldTransform();
        // Only a kinematic body is put straight onto its target position. A dynamic one is sent
        // there by velocity further down, so that contacts can stop it. A rotation target is set
        // directly for both.
        if (rb.hasMoveTarget_ && b.kinematic) target.setOrigin(ToBt(rb.moveTarget_));
        if (rb.hasRotationTarget_) target.setRotation(ToBt(rb.rotationTarget_));
        body.setWorldTransform(target);
        if (b.kinematic) {
            b.writeBack =
                true;  // the interpolation pose still holds the start: Bullet derives the velocity
        } else {
            body.setInterpolationWorldTransform(target);
        }
        if (rb.hasMoveTarget_ && !b.kinematic) BeginWalkStep(b, dt);
        rb.hasMoveTarget_ = rb.hasRotationTarget_ = false;
        wake = true;
    }
    // Sleep wipes the motion given above. A wake request made in the same step still activates the
    // body, which then starts from rest.
    if (rb.sleepRequested_ && !b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ISLAND_SLEEPING);
        wake = false;
    }
    if (wake || rb.wakeRequested_) body.activate(true);
    rb.sleepRequested_ = rb.wakeRequested_ = false;
    // Taken after the inputs and before the solver changes it, so the contact callbacks can report
    // how fast the two sides met.
    b.preStepVelocity = ToVm(body.getLinearVelocity());
}

// Turns the move target into the velocity that covers the way in one step: 0.1 to go at a dt of
// 0.02 gives a speed of 5. The solver can then hold the body back at obstacles. WriteBack ends the
// walk and restores the friction and the earlier horizontal velocity.
void PhysicsWorld::BeginWalkStep(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const Vec3 v = ToVm(body.getLinearVelocity());
    Vec3 step = (rb.moveTarget_ - ToVm(body.getWorldTransform().getOrigin())) / dt;
    // The walk's speed must arrive whole, or every step falls short: drag acts on the
    // fall alone, and the body slides without friction for this step, so only the
    // contacts' normals (walls, ramps, steps) change where it ends.
    if (rb.useGravity) step.y = v.y * std::max(0.0f, 1.0f - rb.drag * dt);
    // Only the linear part is lifted, and only for this step: ApplyBodySettings sets the damping
    // again before the next one.
    body.setDamping(0, body.getAngularDamping());
    // Saved before it is set to 0, since WriteBack restores the body's friction from here.
    b.walkFriction = body.getFriction();
    body.setFriction(0);
    ClearFrictionOfContacts(body);
    b.velocityBeforeMove = v;
    b.moving = true;
    body.setLinearVelocity(ToBt(step));
}

void PhysicsWorld::ClearFrictionOfContacts(const btRigidBody& body) {
    // Points kept from earlier steps hold the friction they were made with and the
    // friction impulse the solver starts from.
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A manifold names its two objects in either order, so both are compared; contacts between
        // other bodies keep their friction.
        if (m->getBody0() != &body && m->getBody1() != &body) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            btManifoldPoint& pt = m->getContactPoint(p);
            pt.m_combinedFriction = 0;
            pt.m_appliedImpulseLateral1 = 0;
            pt.m_appliedImpulseLateral2 = 0;
        }
    }
}

// Copies the poses Bullet arrived at to the transforms, parents first. The version and local pose
// are stored after each write, or the next SyncBodyPose would take the simulation's own result for
// a teleport and stop the body.
void PhysicsWorld::WriteBack() {
    for (BodyEntry* b : bodyOrder_) {
        if (!b->body || !b->inWorld) continue;
        Rigidbody& rb = *b->rb;
        // Cleared before the checks below, so that bodies which are skipped there do not apply an
        // old velocity again at the next step.
        rb.velocityWritten_ = rb.angularVelocityWritten_ = false;
        btRigidBody& body = *b->body;
        if (b->moving) {
            // The walk lasted one step: take back its horizontal speed.
            btVector3 v = body.getLinearVelocity();
            v.setX(b->velocityBeforeMove.x);
            v.setZ(b->velocityBeforeMove.z);
            // With gravity the vertical speed stays as the solver left it, so a fall goes on and a
            // landing ends it. Without gravity the walk set this axis too, and it is taken back
            // like the others.
            if (!rb.useGravity) v.setY(b->velocityBeforeMove.y);
            body.setLinearVelocity(v);
            body.setFriction(b->walkFriction);
            b->moving = false;
        } else if (b->kinematic ? !b->writeBack : !body.isActive()) {
            // A kinematic body is written only after a move target, and a sleeping one has not
            // moved. Leaving their transforms untouched also leaves the versions alone, so no
            // later sync is set off.
            continue;
        }
        b->writeBack = false;
        const btTransform& pose = body.getWorldTransform();
        Transform& t = rb.transform();
        t.SetPositionAndRotation(ToVm(pose.getOrigin()), glm::normalize(ToVm(pose.getRotation())));
        b->version = t.version();
        b->localPosition = t.localPosition();
        b->localRotation = t.localRotation();
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    // Finishes what components queued since the last step, so that the sync below works on
    // colliders that have been placed.
    SafePoint();
    SyncColliders();
    DetectBodyChanges();
    // The two calls above only mark owners and bodies as changed. The rebuilds have to be done
    // before poses and inputs are given to the bodies.
    SafePoint();
    SyncBodyPoses();
    UpdateTriggersOnBodies();
    for (BodyEntry* b : bodyOrder_) {
        if (b->body && b->inWorld) ApplyBodyInputs(*b, dt);
    }
    for (auto& [joint, j] : joints_) {
        if (j->constraint) ApplyJointSettings(*j);
    }
    // SafePoint must not run while this is set, as Bullet and the steps below hold bare pointers
    // into the entries. Queries skip their sync for the same time.
    busy_ = true;
    // With 0 as the number of substeps Bullet simulates the given dt as exactly one step. No time
    // is carried over, so one call here is one simulated step.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    std::map<PairKey, PairState> current;
    GatherPairs(current);
    DerivePairEvents(std::move(current));
    busy_ = false;
    // Callbacks come last, when the transforms hold the finished step and changes to the world can
    // be queued again.
    Deliver();
}

// Lets a query see what moved since the last step. It does nothing during a step or a delivery,
// and while holdSync_ is set one sync serves the queries that follow it. Velocities, forces and
// move targets are not touched; they wait for Step.
void PhysicsWorld::SyncForQuery() {
    if (busy_ || (holdSync_ && syncedWhileHeld_)) return;
    syncedWhileHeld_ = holdSync_;
    SafePoint();
    SyncColliders();
    // Carries out the changes of owner and shape that SyncColliders has marked, before the body
    // poses go in.
    SafePoint();
    SyncBodyPoses();
}

// ---------------------------------------------------------------- pairs and callbacks

ColliderEntry* PhysicsWorld::EntryOf(const btCollisionObject* object, int childIndex) const {
    // Finds the collider behind a Bullet object. A collider's own object leads straight to its
    // entry; for a body the child index picks it, and a negative index is answered only when there
    // is a single child. Dead entries, emptied slots and indices out of range give null, so
    // callers must check.
    if (!object) return nullptr;
    if (object->getUserIndex() == kBodyTag) {
        const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
        if (!b || b->dead) return nullptr;
        if (childIndex < 0 && b->children.size() == 1) childIndex = 0;
        if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
        ColliderEntry* e = b->children[childIndex];
        return e && !e->dead ? e : nullptr;
    }
    auto* e = static_cast<ColliderEntry*>(object->getUserPointer());
    return e && !e->dead ? e : nullptr;
}

ColliderEntry* PhysicsWorld::FindById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool PhysicsWorld::Accepts(const ColliderEntry& e, LayerMask mask, QueryTriggers triggers) const {
    if (e.dead || !e.placed) return false;
    // The layer is read from the object itself and not from the entry, whose copy is only as fresh
    // as the last placement or sync.
    if (!mask.Contains(e.collider->gameObject().layer())) return false;
    return !e.trigger || HitsTriggers(triggers, settings_);
}

// Turns Bullet's contact points into one state per pair of colliders. One manifold between two
// bodies can hold points of several children, so the pair is found for each point by its child
// indices and not once per manifold.
void PhysicsWorld::GatherPairs(std::map<PairKey, PairState>& out) const {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchDistance) continue;
            const ColliderEntry* e0 = EntryOf(m->getBody0(), pt.m_index0);
            const ColliderEntry* e1 = EntryOf(m->getBody1(), pt.m_index1);
            if (!e0 || !e1 || e0 == e1) continue;
            // The lower id goes first, so a pair has the same key whichever way round Bullet holds
            // it: ids 7 and 3 give {3, 7}. The normal and velocity are stored as the first
            // collider sees them.
            const bool swap = e0->id > e1->id;
            const ColliderEntry* first = swap ? e1 : e0;
            const ColliderEntry* second = swap ? e0 : e1;
            PairState& s = out[{first->id, second->id}];
            s.trigger = first->trigger || second->trigger;
            ContactPoint cp;
            cp.point = (ToVm(pt.getPositionWorldOnA()) + ToVm(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            cp.normal = ToVm(pt.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            cp.separation = pt.getDistance();
            s.contacts.push_back(cp);
            s.impulse += pt.getAppliedImpulse();
            // A collider without a body counts as standing still.
            const Vec3 va = first->owner ? first->owner->preStepVelocity : Vec3(0);
            const Vec3 vb = second->owner ? second->owner->preStepVelocity : Vec3(0);
            s.relativeVelocity = va - vb;
        }
    }
}

// Compares the pairs of this step with those of the last one. A pair in both gives a stay, one
// found only now an enter, and one found only before an exit. When an id no longer leads to a
// collider the pair is skipped, as ExitPairsOf has already queued its exit.
void PhysicsWorld::DerivePairEvents(std::map<PairKey, PairState>&& current) {
    for (auto& [key, state] : current) {
        const ColliderEntry* a = FindById(key.a);
        const ColliderEntry* b = FindById(key.b);
        if (!a || !b) continue;
        const PairPhase phase = pairs_.count(key) ? PairPhase::Stay : PairPhase::Enter;
        events_.push_back({phase, a->collider, b->collider, state});
    }
    for (auto& [key, state] : pairs_) {
        if (current.count(key)) continue;
        const ColliderEntry* a = FindById(key.a);
        const ColliderEntry* b = FindById(key.b);
        if (!a || !b) continue;
        // The shapes no longer touch, so the exit carries no contacts and no impulse, only the
        // relative velocity of the last step in which they did.
        PairState gone;
        gone.trigger = state.trigger;
        gone.relativeVelocity = state.relativeVelocity;
        events_.push_back({PairPhase::Exit, a->collider, b->collider, gone});
    }
    // Replaced only now, because both loops need the earlier set to compare with.
    pairs_ = std::move(current);
}

// Queues an exit for each pair the collider takes part in and removes the pair, so that the next
// step reports nothing further about it.
void PhysicsWorld::ExitPairsOf(const ColliderEntry& e) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a != e.id && it->first.b != e.id) {
            ++it;
            continue;
        }
        const ColliderEntry* a = FindById(it->first.a);
        const ColliderEntry* b = FindById(it->first.b);
        // A body asleep on what leaves would otherwise stay where it was, held by nothing.
        WakeOwner(a == &e ? b : a);
        if (a && b) {
            PairState gone;
            gone.trigger = it->second.trigger;
            gone.relativeVelocity = it->second.relativeVelocity;
            events_.push_back({PairPhase::Exit, a->collider, b->collider, gone});
        }
        it = pairs_.erase(it);
    }
}

// Null, a collider without a body and a body not yet built are all accepted and wake nothing.
void PhysicsWorld::WakeOwner(const ColliderEntry* e) {
    if (e && e->owner && e->owner->body) e->owner->body->activate(true);
}

// Sends the queued events to both sides and then applies what the callbacks changed. busy_ stays
// set meanwhile, so a component removed in a callback is only queued and its entry stays
// allocated. A nested call returns at once and leaves its events to the outer loop.
void PhysicsWorld::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    busy_ = true;
    // Callbacks may add events (a collider disabled in one): index, do not iterate.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied, because a callback can add events and make the vector move its storage.
        const PairEvent ev = events_[i];
        DeliverSide(ev, true);
        DeliverSide(ev, false);
    }
    events_.clear();
    delivering_ = false;
    // Cleared before SafePoint, which asserts that the world is not busy.
    busy_ = false;
    SafePoint();
}

// Calls the components on one side, with the other side as the partner. Both colliders are looked
// up again through their refs, so if an earlier callback destroyed either of them this side is
// left out.
void PhysicsWorld::DeliverSide(const PairEvent& ev, bool firstSide) {
    Collider* self = firstSide ? ev.a.Get() : ev.b.Get();
    Collider* other = firstSide ? ev.b.Get() : ev.a.Get();
    if (!self || !other) return;
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    // The object that carries the body is told as well. When the collider sits on that same object
    // it is listed once, so its components are not called twice.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0]) {
        targets[1] = &rb->gameObject();
    }
    Collision collision;
    if (!ev.state.trigger) {
        collision.gameObject = &other->gameObject();
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.transform = &other->transform();
        collision.layer = other->gameObject().layer();
        // Stored as first minus second, so the second side sees it reversed, just like the normals
        // below.
        collision.relativeVelocity =
            firstSide ? ev.state.relativeVelocity : -ev.state.relativeVelocity;
        collision.impulse = ev.state.impulse;
        for (ContactPoint cp : ev.state.contacts) {
            if (!firstSide) cp.normal = -cp.normal;
            cp.thisCollider = self;
            cp.otherCollider = other;
            collision.contacts.push_back(cp);
        }
    }
    for (GameObject* target : targets) {
        // Checked for each target in turn, since a callback on the first can switch off the second
        // or ask for its destruction.
        if (!target || !target->activeInHierarchy() || Doomed(*target)) continue;
        for (Component* c : target->GetComponents<Component>()) {
            if (ev.state.trigger) {
                if (ev.phase == PairPhase::Enter) c->OnTriggerEnter(*other);
                if (ev.phase == PairPhase::Stay) c->OnTriggerStay(*other);
                if (ev.phase == PairPhase::Exit) c->OnTriggerExit(*other);
            } else {
                if (ev.phase == PairPhase::Enter) c->OnCollisionEnter(collision);
                if (ev.phase == PairPhase::Stay) c->OnCollisionStay(collision);
                if (ev.phase == PairPhase::Exit) c->OnCollisionExit(collision);
            }
        }
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                           QueryTriggers triggers, RaycastHit* hit) {
    std::vector<RaycastHit> hits;
    const Vec3 dir = SafeNormalize(direction);
    // A direction without length gives no ray. Written as a negated comparison, the distance check
    // also turns away NaN.
    if (dir == Vec3(0) || !(maxDistance > 0)) return false;
    SyncForQuery();
    // The direction has length 1 by now, so maxDistance is measured in world units whatever length
    // the caller's vector had.
    const Vec3 to = origin + dir * std::min(maxDistance, kMaxRayDistance);
    RayCollector collector(*this, mask, triggers, false, origin, to);
    world_->rayTest(ToBt(origin), ToBt(to), collector);
    if (collector.hits.empty()) return false;
    if (hit) *hit = collector.hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
    const Vec3 dir = SafeNormalize(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return {};
    SyncForQuery();
    const Vec3 to = origin + dir * std::min(maxDistance, kMaxRayDistance);
    RayCollector collector(*this, mask, triggers, true, origin, to);
    world_->rayTest(ToBt(origin), ToBt(to), collector);
    // Puts the nearest hit first; hits at equal distance keep the order in which Bullet reported
    // them.
    std::stable_sort(
        collector.hits.begin(), collector.hits.end(),
        [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return collector.hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
    if (!(radius > 0)) return {};
    SyncForQuery();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only runs it against the objects that are
    // there.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(*this, &probe, mask, triggers);
    world_->contactTest(&probe, collector);
    std::vector<const ColliderEntry*> found = collector.found;
    // unique removes only neighbours, so the repeats must be brought together first. Sorting by id
    // and not by address also gives the result the order in which the colliders joined.
    std::sort(found.begin(), found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const ColliderEntry* e : found) out.push_back(e->collider);
    return out;
}

// Takes the shapes from the components as they stand now and not from Bullet, so the picture also
// fits colliders moved since the last sync. Sizes are given with scale applied; whether a body
// moves them or sleeps comes from the entries.
std::vector<ColliderDebugShape> PhysicsWorld::DebugShapes() const {
    std::vector<const ColliderEntry*> entries;
    for (const auto& [c, e] : colliders_) entries.push_back(e.get());
    std::sort(entries.begin(), entries.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
    std::vector<ColliderDebugShape> out;
    for (const ColliderEntry* e : entries) {
        const Transform& t = e->collider->transform();
        const ColliderShape s = e->collider->shape();
        const Vec3 scale = glm::abs(t.lossyScale());
        ColliderDebugShape d;
        d.kind = s.kind;
        d.center = t.TransformPoint(s.center);
        d.rotation = t.rotation();
        d.size = s.size * scale;
        d.direction = std::clamp(s.direction, 0, 2);
        if (s.kind == ColliderKind::Sphere)
            d.radius = s.radius * std::max({scale.x, scale.y, scale.z});
        if (s.kind == ColliderKind::Capsule) {
            const float across =
                std::max(scale[(d.direction + 1) % 3], scale[(d.direction + 2) % 3]);
            d.radius = s.radius * across;
            // Unlike Bullet's capsule height this one runs from tip to tip, so it is at least the
            // two caps together.
            d.height = std::max(s.height * scale[d.direction], 2 * d.radius);
        }
        d.isTrigger = e->collider->isTrigger;
        d.layer = e->collider->gameObject().layer();
        if (e->owner && e->owner->body) {
            d.hasBody = true;
            d.kinematic = e->owner->kinematic;
            d.sleeping = !e->owner->body->isActive();
        }
        out.push_back(d);
    }
    return out;
}

// ---------------------------------------------------------------- hinges

void PhysicsWorld::BuildJoint(JointEntry& j) {
    // Makes the constraint once both bodies are in the world. Until then it returns early without
    // clearing dirty, and the next safe point tries again. A hinge without a connected body needs
    // only its own.
    HingeJoint& hinge = *j.joint;
    j.own = nullptr;
    j.connected = nullptr;
    auto own = bodies_.find(hinge.GetComponent<Rigidbody>());
    if (own == bodies_.end() || !own->second->inWorld) return;  // waits for its body
    Rigidbody* other = hinge.connectedBody.Get();
    BodyEntry* connected = nullptr;
    if (other) {
        auto it = bodies_.find(other);
        if (it == bodies_.end() || !it->second->inWorld) return;
        connected = it->second.get();
    }
    j.own = own->second.get();
    j.connected = connected;
    // The frames outlast a rebuild of the constraint: a hinge turned by 30 degrees when its body
    // is rebuilt still reads 30 afterwards. Only another partner makes the present pose the new
    // zero.
    if (!j.framesKnown || connected != j.lastConnected) {
        // The pose at joining is the hinge's zero angle.
        const btTransform ownWorld = j.own->body->getWorldTransform();
        // Bullet's body pose holds no scale, so the anchor has to be scaled here.
        const Vec3 anchor = hinge.anchor * hinge.transform().lossyScale();
        j.frameInOwn = btTransform(BasisAlong(hinge.axis), ToBt(anchor));
        const btTransform frameWorld = ownWorld * j.frameInOwn;
        // Without a partner the frame stays in world space, because the fixed body used below
        // stands at the origin without rotation.
        j.frameInOther =
            connected ? connected->body->getWorldTransform().inverse() * frameWorld : frameWorld;
        j.framesKnown = true;
        j.lastConnected = connected;
    }
    btRigidBody& a = connected ? *connected->body : btTypedConstraint::getFixedBody();
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(a, *j.own->body, j.frameInOther,
                                                                    j.frameInOwn);
    // The flag switches off collisions between the two linked bodies.
    world_->addConstraint(j.constraint.get(), true);
    j.dirty = false;
    j.connectedHandle = hinge.connectedBody.handle();
    ApplyJointSettings(j);
}

// Copies the hinge's fields to the constraint when it is built and before each step. If
// connectedBody names another body by then, the constraint is dropped and BuildJoint starts over,
// calling back here once it has stored the new handle. A partner that is not in the world yet
// leaves the joint dirty and without a constraint.
void PhysicsWorld::ApplyJointSettings(JointEntry& j) {
    HingeJoint& h = *j.joint;
    if (h.connectedBody.handle() != j.connectedHandle) {
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
        j.dirty = true;
        BuildJoint(j);
        return;
    }
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    // Lower and upper limits of 0 lock the three linear axes and so pin the two frames together at
    // the anchor.
    c.setLinearLowerLimit(btVector3(0, 0, 0));
    c.setLinearUpperLimit(btVector3(0, 0, 0));
    // Bullet measures this axis against the turn of the second body, so every
    // angle and speed crosses over negated.
    const float lo = h.useLimits ? -glm::radians(std::max(h.limits.min, h.limits.max)) : 1.0f;
    const float hi = h.useLimits ? -glm::radians(std::min(h.limits.min, h.limits.max)) : -1.0f;
    // Bullet leaves an axis free when its lower limit lies above the upper one, hence 1 and -1
    // without limits. Limits of 0 and 90 degrees become about -1.57 and 0: the larger angle turns
    // into the lower limit by the change of sign. The other two axes stay locked at 0.
    c.setAngularLowerLimit(btVector3(lo, 0, 0));
    c.setAngularUpperLimit(btVector3(hi, 0, 0));
    // Index 3 is the first angular axis after the three linear ones, so it is the x axis that
    // BasisAlong laid along the hinge.
    c.setBounce(3, h.limits.bounciness);
    c.enableMotor(3, h.useMotor);
    c.setTargetVelocity(3, -glm::radians(h.motor.targetVelocity));
    c.setMaxMotorForce(3, h.motor.force);
    c.enableSpring(3, h.useSpring);
    c.setStiffness(3, h.spring.spring);
    c.setDamping(3, h.spring.damper);
    c.setEquilibriumPoint(3, -glm::radians(h.spring.targetPosition));
    // Bodies at rest would fall asleep and no longer answer to the motor or spring, so both are
    // kept awake.
    if (h.useMotor || h.useSpring) {
        j.own->body->activate(true);
        if (j.connected) j.connected->body->activate(true);
    }
}

float PhysicsWorld::HingeAngle(const HingeJoint& h) const {
    const JointEntry* j = h.entry_;
    if (!j || !j->constraint) return 0;
    // Works the angle out from the bodies' present poses, as the stored one may date from the last
    // solve. It is negated for the same reason as the limits; a hinge without a constraint reads
    // 0.
    j->constraint->calculateTransforms();
    return -glm::degrees(j->constraint->getAngle(0));
}

float PhysicsWorld::HingeVelocity(const HingeJoint& h) const {
    const JointEntry* j = h.entry_;
    if (!j || !j->constraint) return 0;
    // Column 0 of the joint frame is the hinge axis, turned into world space by the body's pose.
    const btVector3 axis =
        (j->own->body->getWorldTransform() * j->frameInOwn).getBasis().getColumn(0);
    btVector3 w = j->own->body->getAngularVelocity();
    // Leaves the turn of the own body relative to its partner; without one the world counts as
    // still. The sign needs no change here, since the speed is read from the own body and not from
    // Bullet's angle.
    if (j->connected) w -= j->connected->body->getAngularVelocity();
    return glm::degrees(static_cast<float>(w.dot(axis)));
}

}  // namespace vm::detail
