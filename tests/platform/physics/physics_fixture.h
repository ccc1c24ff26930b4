/*
 * Gives the physics tests a running engine with fixed gravity, helpers that build boxes, bodies
 * and a floor, and a component that records contacts. A test builds its objects, attaches
 * recorders, steps the engine and then reads the counts. The helpers return raw pointers for
 * further set-up; the objects themselves are created through the engine.
 */
#pragma once
// Small worlds built in code for the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace vm::test {

/// Counts the contact and trigger callbacks its object receives.
class ContactRecorder : public Component {
  public:
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    // Holds enters and exits in the order they came, such as "triggerEnter:Ball". Stays are left
    // out, as their number depends on how many steps a contact lasts.
    std::vector<std::string> log;  // "enter:Other" …
    // Set by solid contacts and not by triggers, and replaced by each new enter.
    Collision lastEnter;
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        lastEnter = c;
        log.push_back("collisionEnter:" + c.gameObject->name());
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision& c) override {
        ++collisionExit;
        log.push_back("collisionExit:" + c.gameObject->name());
    }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnter;
        log.push_back("triggerEnter:" + other.gameObject().name());
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider& other) override {
        ++triggerExit;
        log.push_back("triggerExit:" + other.gameObject().name());
    }
};

class PhysicsTest : public EngineTest {
  protected:
    // The engine's physics is measured against Earth's gravity, whatever the game tunes its levels
    // to.
    void SetUp() override {
        // A subclass with its own SetUp must call this one, or it loses both the engine set-up and
        // the gravity below.
        EngineTest::SetUp();
        Physics::SetGravity({0, -9.81f, 0});
    }
    GameObject* Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        GameObject* o = engine->CreateGameObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // Adding a body is what makes an object move; a box without one stays fixed. Mass and kind are
    // set here, the rest through the returned pointer.
    Rigidbody* Body(GameObject* o, float mass = 1, bool kinematic = false) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->isKinematic = kinematic;
        return rb;
    }
    // 1 m thick and centred at -0.5, so its top is at y = 0 and a box 1 m high rests with its
    // centre at 0.5.
    GameObject* Floor(int layer = 0) { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, layer); }
    ContactRecorder* Record(GameObject* o) { return o->AddComponent<ContactRecorder>(); }
    PhysicsSystem& physics() { return *engine->GetSystem<PhysicsSystem>(); }
};

}  // namespace vm::test
