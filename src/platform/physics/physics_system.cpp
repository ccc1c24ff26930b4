/*
 * Owns the settings and the physics world of one engine and passes steps, queries and component
 * changes on to that world. The settings are loaded first and the world is built from them.
 * Components reach the system through Current(), join and leave with Add and Remove, and read
 * their motion back through the Body and Hinge methods. Velocity reads choose between the value
 * held by the component and that of the simulated body.
 */
#include "platform/physics/physics_system.h"

#include "platform/core/assert.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/resources/resources.h"

namespace vm {
namespace {

constexpr const char* kSettingsPath = "Settings/Physics";

PhysicsSettings LoadSettings(Engine& engine) {
    std::string error;
    auto json = engine.resources().LoadJson(kSettingsPath, &error);
    if (!json) {
        // A settings file that can't be loaded is not fatal: the engine runs on with the defaults.
        Log::Warning(
            Concat(kSettingsPath, ".json: ", error, "; using the default physics settings"));
        return PhysicsSettings();
    }
    return PhysicsSettings::FromJson(*json, Concat(kSettingsPath, ".json"));
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine)
    : engine_(engine),
      settings_(LoadSettings(engine)),
      world_(std::make_unique<detail::PhysicsWorld>(engine, settings_)) {}

// Defined here because the header only forward declares PhysicsWorld, and unique_ptr needs the
// complete type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Current() {
    auto* system = Engine::Current().GetSystem<PhysicsSystem>();
    VM_ASSERT(system, "the physics module is not linked");
    return *system;
}

void PhysicsSystem::OnFixedSimulation(float dt) {
    world_->Step(dt);
}

void PhysicsSystem::OnLayerMatrixChanged() {
    // Writing to settings() doesn't lead here by itself; whoever changes the layer matrix must
    // call this afterwards, as Physics::IgnoreLayerCollision does.
    world_->RefilterAll();
}
void PhysicsSystem::SetGravity(Vec3 g) {
    world_->SetGravity(g);
}

void PhysicsSystem::BeginQueryBatch() {
    // Stays in force until EndQueryBatch(), so the two calls must be paired, also when the batch
    // is left early.
    world_->HoldQuerySync(true);
}

void PhysicsSystem::EndQueryBatch() {
    world_->HoldQuerySync(false);
}

bool PhysicsSystem::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                            QueryTriggers triggers, RaycastHit* hit) {
    return world_->Raycast(origin, direction, maxDistance, mask, triggers, hit);
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                  LayerMask mask, QueryTriggers triggers) {
    return world_->RaycastAll(origin, direction, maxDistance, mask, triggers);
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                    QueryTriggers triggers) {
    return world_->OverlapSphere(center, radius, mask, triggers);
}

std::vector<ColliderDebugShape> PhysicsSystem::DebugShapes() const {
    return world_->DebugShapes();
}
size_t PhysicsSystem::colliderCount() const {
    return world_->colliderCount();
}
size_t PhysicsSystem::bodyCount() const {
    return world_->bodyCount();
}
size_t PhysicsSystem::touchingPairCount() const {
    return world_->pairCount();
}

void PhysicsSystem::Add(Collider& c) {
    world_->Add(c);
}
void PhysicsSystem::Remove(Collider& c) {
    world_->Remove(c);
}
void PhysicsSystem::Add(Rigidbody& rb) {
    world_->Add(rb);
}
void PhysicsSystem::Remove(Rigidbody& rb) {
    world_->Remove(rb);
}
void PhysicsSystem::Add(HingeJoint& j) {
    world_->Add(j);
}
void PhysicsSystem::Remove(HingeJoint& j) {
    world_->Remove(j);
}

Vec3 PhysicsSystem::BodyVelocity(const Rigidbody& rb) const {
    // A velocity marked as written wins over the body's own, and so does the stored one while
    // there is no entry or body. The entry is tested before its body because it may be null.
    if (rb.velocityWritten_ || !rb.entry_ || !rb.entry_->body) return rb.velocity_;
    return detail::ToVm(rb.entry_->body->getLinearVelocity());
}

Vec3 PhysicsSystem::BodyAngularVelocity(const Rigidbody& rb) const {
    // Has its own written flag, so the angular velocity may come from the component while the
    // linear one comes from the body, or the other way round.
    if (rb.angularVelocityWritten_ || !rb.entry_ || !rb.entry_->body) return rb.angularVelocity_;
    return detail::ToVm(rb.entry_->body->getAngularVelocity());
}

bool PhysicsSystem::BodySleeping(const Rigidbody& rb) const {
    // Without an entry or a body the answer is false, so false doesn't prove that a body is being
    // simulated.
    return rb.entry_ && rb.entry_->body && !rb.entry_->body->isActive();
}

float PhysicsSystem::HingeAngle(const HingeJoint& j) const {
    // HingeJoint::angle() ends up here; the component stores no angle, so the world has to supply
    // it.
    return world_->HingeAngle(j);
}
float PhysicsSystem::HingeVelocity(const HingeJoint& j) const {
    return world_->HingeVelocity(j);
}

VM_REGISTER_SYSTEM(PhysicsSystem)

}  // namespace vm
