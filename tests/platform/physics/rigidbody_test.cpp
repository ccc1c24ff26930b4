/*
 * Drops, pushes, walks and parents rigid bodies in small scenes, then compares where they end up
 * with hand-worked physics. Each test builds its objects through the PhysicsTest helpers, advances
 * the shared engine, and reads back transforms, velocities or recorded contacts. Boxes are given
 * by centre and full size, and the floor's top is at y = 0, so a unit crate rests at 0.5. The
 * walking tests share a capsule body that needs its floor laid first, and move it one physics step
 * at a time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace vm::test {
namespace {

class RigidbodyTest : public PhysicsTest {
  protected:
    /// A walker's capsule body standing on whatever is below (0, 1, 0), settled.
    Rigidbody* Walker() {
        // The capsule is 2 tall and centred on the object, so at y = 1 its lower end just touches
        // a floor at 0. Call Floor() first: without one the body falls during the 0.3 s of
        // settling.
        GameObject* hero = engine->CreateGameObject("Hero");
        hero->transform().SetPosition({0, 1, 0});
        auto* capsule = hero->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2;
        Rigidbody* rb = Body(hero, 60);
        // With rotation frozen the capsule stays upright when it pushes against a wall or a slope,
        // so position().y - 1 remains the height of its foot.
        rb->constraints.bits = kFreezeRotation;
        engine->StepSeconds(0.3);
        return rb;
    }
    /// One walk step as a game script takes it, in one physics step of its own.
    void WalkStep(Rigidbody& rb, Vec3 step) {
        // MovePosition takes a target in world space, so the step is added to the body's present
        // position, not to the place an earlier step aimed for. A blocked walker therefore doesn't
        // build up a distant target.
        rb.MovePosition(rb.position() + step);
        // Time left over from earlier stepping is dropped, so that the 0.02 s frame below is all
        // the time physics has to spend on this move.
        engine->time().fixedAccumulator = 0;
        engine->RunFrame(0.02f);
    }
};

TEST_F(RigidbodyTest, BodyFallsAndRestsOnTheFloor) {
    Floor();
    GameObject* crate = Box("Crate", {0, 4, 0}, {1, 1, 1});
    Rigidbody* rb = Body(crate, 5);
    ContactRecorder* rec = Record(crate);
    // The crate's underside starts 3.5 m up, so the fall takes about 0.85 s and ends near 8.3 m/s.
    // The rest of the three seconds lets it come to rest.
    engine->StepSeconds(3);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // One enter and no exit means the crate touched down once and kept its contact, without
    // bouncing off again.
    EXPECT_EQ(rec->collisionEnter, 1);
    EXPECT_EQ(rec->collisionExit, 0);
    // Fatal on purpose: front() on an empty contact list would be undefined.
    ASSERT_FALSE(rec->lastEnter.contacts.empty());
    EXPECT_EQ(rec->lastEnter.gameObject->name(), "Floor");
    EXPECT_GT(rec->lastEnter.contacts.front().normal.y, 0.9f);  // from the floor toward the crate
    EXPECT_LT(rec->lastEnter.relativeVelocity.y, -5.0f);        // it was falling onto it
    EXPECT_EQ(rec->lastEnter.rigidbody, nullptr);               // the floor is static
}

TEST_F(RigidbodyTest, UpwardImpulseLiftsToTheBallisticHeight) {
    Floor();
    GameObject* block = Box("Block", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(block, 25);
    engine->StepSeconds(0.5);  // settle and fall asleep if it will
    const float start = block->transform().position().y;
    // An impulse changes velocity by impulse / mass, here 250 / 25 = 10 m/s upward. It must also
    // move a body that fell asleep while settling.
    rb->AddForce({0, 250, 0}, ForceMode::Impulse);
    // The peak is tracked on each step because the block may be on its way down again when the
    // loop ends.
    float top = start;
    for (int i = 0; i < 120; ++i) {
        engine->Step();
        top = std::max(top, block->transform().position().y);
    }
    // Height is v² / 2g: 10² / 19.62 is about 5.1 m, and the check allows 5% for the error of
    // stepping.
    const float expected = (250.0f / 25) * (250.0f / 25) / (2 * 9.81f);
    EXPECT_NEAR(top - start, expected, expected * 0.05f);
}

TEST_F(RigidbodyTest, DragStopsAFallQuickly) {
    GameObject* plain = Box("Plain", {0, 100, 0}, {1, 1, 1});
    GameObject* dragged = Box("Dragged", {5, 100, 0}, {1, 1, 1});
    Rigidbody* a = Body(plain);
    Rigidbody* b = Body(dragged);
    // Drag balances gravity at a speed of about g / drag, 9.81 / 10 = 0.98 m/s, just under the
    // limit of 1 below. The plain body reaches about 9.8 m/s in the same second.
    b->drag = 10;
    engine->StepSeconds(1);
    EXPECT_GT(-a->velocity().y, 9.0f);
    EXPECT_LT(-b->velocity().y, 1.0f);
    EXPECT_GT(dragged->transform().position().y, plain->transform().position().y + 3);
}

TEST_F(RigidbodyTest, MovePositionWalkStopsAtAWall) {
    Floor();
    Box("Wall", {0, 1, 3}, {4, 2, 0.5f});
    Rigidbody* rb = Walker();
    for (int i = 0; i < 150; ++i)
        WalkStep(*rb, {0, 0, 2 * 0.02f});  // three seconds at 2 m/s: far past the wall
    const Vec3 p = rb->position();
    // The wall is 0.5 thick, so its near face is at 2.75, and the capsule's radius stops its
    // centre at 2.35. Unhindered, 150 steps of 0.04 would carry it 6 m.
    EXPECT_NEAR(p.z, 3 - 0.25f - 0.4f, 0.08f);  // against the wall's near face
    EXPECT_NEAR(p.y, 1, 0.05f);                 // still on the floor
}

TEST_F(RigidbodyTest, MovePositionWalkOnFlatGroundIsExactDespiteDragAndFriction) {
    Floor();
    Rigidbody* rb = Walker();
    // Drag would shorten a move made by velocity alone, so this value shows that the walk makes up
    // for it.
    rb->drag = 2.2f;
    const Vec3 start = rb->position();
    for (int i = 0; i < 50; ++i) {
        const Vec3 before = rb->position();
        WalkStep(*rb, {0.15f, 0, 0});
        // Each step is checked as well as the total, since a short step followed by a long one
        // would cancel out in the sum of 50 × 0.15 = 7.5.
        EXPECT_NEAR(rb->position().x - before.x, 0.15f, 0.003f) << "step " << i;
    }
    EXPECT_NEAR(rb->position().x - start.x, 7.5f, 0.075f);
    EXPECT_NEAR(rb->position().y, start.y, 0.01f);
    // The walk leaves no slide behind, and the floor's friction is back.
    EXPECT_LT(std::abs(rb->velocity().x), 1e-3f);
    rb->AddForce({30, 0, 0}, ForceMode::Impulse);  // 0.5 m/s: friction stops it quickly
    engine->StepSeconds(0.5);
    EXPECT_LT(std::abs(rb->velocity().x), 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionWalkClimbsAGentleRamp) {
    Floor();
    // A 15° ramp rising toward +z.
    GameObject* ramp = Box("Ramp", {0, 0, 6}, {4, 0.2f, 8});
    // The tilted box is centred at floor level, so its lower part lies under the floor. Its top
    // face comes out of the floor near z = 5.6, and the walker crosses flat ground until then.
    ramp->transform().SetEulerAngles({-15, 0, 0});
    Rigidbody* rb = Walker();
    for (int i = 0; i < 200; ++i) WalkStep(*rb, {0, 0, 2 * 0.02f});
    const Vec3 p = rb->position();
    // Getting past z = 7 proves it is on the slope and not stuck at the foot, where the height
    // check alone could still pass.
    EXPECT_GT(p.z, 7.0f);
    // The ramp's surface height under the hero, plus the capsule's half height.
    const float surface =
        std::tan(glm::radians(15.0f)) * (p.z - 6) + 0.1f / std::cos(glm::radians(15.0f));
    EXPECT_NEAR(p.y, surface + 1, 0.25f);
}

TEST_F(RigidbodyTest, RiderOnAMovingKinematicPlatformKeepsItsPlace) {
    GameObject* platform = Box("Platform", {0, 0, 0}, {4, 0.5f, 4});
    Body(platform, 100, true);
    GameObject* rider = Box("Rider", {0.5f, 0.75f, 0.5f}, {0.5f, 1, 0.5f});
    Body(rider, 10);
    // The rider is parented with its world place kept. It starts exactly on top, 0.25 + 0.5 = 0.75
    // above the platform's centre, so it has no drop to settle.
    rider->transform().SetParent(&platform->transform(), true);
    engine->StepSeconds(0.5);
    const Vec3 before = rider->transform().localPosition();
    for (int i = 0; i < 120; ++i) {
        // The platform is moved through its transform, 6 m in x over the loop. A rider carried
        // twice, by its parent and again by contact, would drift in local space, as would one left
        // behind.
        platform->transform().SetPosition(platform->transform().position() + Vec3(0.05f, 0, 0.02f));
        engine->Step();
    }
    const Vec3 after = rider->transform().localPosition();
    EXPECT_NEAR(after.x, before.x, 0.05f);
    EXPECT_NEAR(after.z, before.z, 0.05f);
    EXPECT_NEAR(after.y, before.y, 0.05f);
    EXPECT_GT(rider->transform().position().x, 5.0f);  // it did travel
}

TEST_F(RigidbodyTest, TeleportLeavesNoStaleVelocityUnlessAsked) {
    GameObject* a = Box("A", {0, 50, 0}, {1, 1, 1});
    GameObject* b = Box("B", {5, 50, 0}, {1, 1, 1});
    Rigidbody* ra = Body(a);
    Rigidbody* rbB = Body(b);
    engine->StepSeconds(1);
    ASSERT_LT(ra->velocity().y, -8.0f);
    a->transform().SetPosition({0, 50, 0});
    b->transform().SetPosition({5, 50, 0});
    // The velocity is set after the teleport, which is what makes it count as asked for. Body A
    // gets none and must lose the speed of its one-second fall.
    rbB->SetVelocity({3, 0, 0});
    engine->time().fixedAccumulator = 0;
    engine->RunFrame(0.02f);
    // One step of gravity from rest gives 9.81 × 0.02 = 0.196 m/s, whereas a stale velocity would
    // show as nearly 10.
    EXPECT_NEAR(ra->velocity().y, -9.81f * 0.02f, 0.02f);
    EXPECT_NEAR(rbB->velocity().x, 3, 0.01f);
    EXPECT_NEAR(rbB->velocity().y, -9.81f * 0.02f, 0.02f);
}

TEST_F(RigidbodyTest, ReleasedKinematicBodyFallsAndFrozenOneHolds) {
    Floor();
    GameObject* block = Box("Block", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(block, 5, true);
    engine->StepSeconds(1);
    EXPECT_NEAR(block->transform().position().y, 3, 1e-4f);
    // Switching the flag alone must hand the body back to gravity, even after a second of standing
    // still in the air.
    rb->isKinematic = false;
    engine->StepSeconds(2);
    EXPECT_NEAR(block->transform().position().y, 0.5f, 0.05f);
    rb->isKinematic = true;
    block->transform().SetPosition({0, 4, 0});
    engine->StepSeconds(1);
    EXPECT_NEAR(block->transform().position().y, 4, 1e-4f);
}

TEST_F(RigidbodyTest, ChildCollidersFormOneCompoundBody) {
    Floor();
    GameObject* cart = engine->CreateGameObject("Cart");
    cart->transform().SetPosition({0, 3, 0});
    // The cart has a body but no collider of its own, so the spheres on its children give it its
    // shape.
    Rigidbody* rb = Body(cart, 10);
    for (Vec3 at :
         {Vec3(-1, -0.5f, -1), Vec3(1, -0.5f, -1), Vec3(-1, -0.5f, 1), Vec3(1, -0.5f, 1)}) {
        GameObject* wheel = engine->CreateGameObject("Wheel", &cart->transform());
        wheel->transform().SetLocalPosition(at);
        wheel->AddComponent<SphereCollider>()->radius = 0.25f;
    }
    engine->StepSeconds(3);
    // Resting on its wheels: the cart's origin is a wheel radius plus 0.5 above the floor.
    EXPECT_NEAR(cart->transform().position().y, 0.75f, 0.05f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    RaycastHit hit;
    // The ray drops straight onto the wheel at (1, 1). The hit names the child that owns the
    // collider, but the rigidbody is the parent's.
    ASSERT_TRUE(Physics::Raycast({1, 5, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Wheel");
    EXPECT_EQ(hit.rigidbody, rb);
}

// A body that has fallen asleep on a ledge must not hang in the air once the ledge is gone,
// whether the ledge's object is switched off or only its collider.
TEST_F(RigidbodyTest, SleepingBodyFallsWhenWhatItRestsOnGoesAway) {
    Floor();
    for (const bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object switched off" : "collider switched off");
        GameObject* ledge = Box("Ledge", {0, 2.5f, 0}, {2, 1, 2});
        GameObject* crate = Box("Crate", {0, 3.5f, 0}, {1, 1, 1});
        Rigidbody* rb = Body(crate, 5);
        engine->StepSeconds(5);
        // Without this check the test could pass with a body that never slept, and then prove
        // nothing about waking.
        ASSERT_TRUE(rb->IsSleeping());
        if (wholeObject) {
            ledge->SetActive(false);
        } else {
            ledge->GetComponent<BoxCollider>()->SetEnabled(false);
        }
        engine->StepSeconds(2);
        EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
        engine->Destroy(crate);
        engine->Destroy(ledge);
        // The next round builds its ledge and crate in the same places, so the old pair must be
        // gone from the physics world before then.
        engine->StepSeconds(0.1);
    }
}

}  // namespace
}  // namespace vm::test
