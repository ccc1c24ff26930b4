/*
 * Checks which contact and trigger callbacks objects get as bodies meet, part, vanish or change
 * layers, and how the layer matrix is read from JSON. Recorders attached to the objects count the
 * callbacks while the engine steps, and the tests then compare counts, logs and positions.
 * Callbacks arrive during stepping, so each change is followed by a few frames before it is
 * checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_fixture.h"

namespace vm::test {
namespace {

class ContactTest : public PhysicsTest {
  protected:
    /// A static trigger volume with a recorder.
    ContactRecorder* Trigger(Vec3 position, Vec3 size) {
        // The zone gets no rigidbody and so stays put; the ball brings the body.
        GameObject* zone = Box("Zone", position, size);
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        return Record(zone);
    }
    /// A weightless ball drifting along +x.
    GameObject* Ball(Vec3 position, Vec3 velocity) {
        GameObject* ball = engine->CreateGameObject("Ball");
        ball->transform().SetPosition(position);
        ball->AddComponent<SphereCollider>()->radius = 0.25f;
        Rigidbody* rb = Body(ball);
        rb->useGravity = false;
        rb->SetVelocity(velocity);
        return ball;
    }
};

TEST_F(ContactTest, BodyPassingThroughATriggerEntersAndExitsOnce) {
    ContactRecorder* zone = Trigger({0, 0, 0}, {2, 2, 2});
    GameObject* ball = Ball({-4, 0, 0}, {4, 0, 0});
    ContactRecorder* rider = Record(ball);
    // At 4 m/s the ball travels 10 m, from -4 to 6. It overlaps the zone while its centre is
    // between -1.25 and 1.25, about 0.6 seconds.
    engine->StepSeconds(2.5);
    EXPECT_GT(ball->transform().position().x, 3.0f);  // triggers push nothing
    EXPECT_EQ(zone->triggerEnter, 1);
    EXPECT_EQ(zone->triggerExit, 1);
    EXPECT_GT(zone->triggerStay, 5);
    EXPECT_EQ(rider->triggerEnter, 1);
    EXPECT_EQ(rider->triggerExit, 1);
    // Stays are counted but not logged, so the log holds just the two events in order.
    EXPECT_EQ(zone->log, (std::vector<std::string>{"triggerEnter:Ball", "triggerExit:Ball"}));
    EXPECT_EQ(zone->collisionEnter + rider->collisionEnter, 0);
}

// One way for a body to leave without moving out of the zone.
struct LeaveCase {
    const char* name;
    std::function<void(Engine&, GameObject&)> leave;
};

class LeaveTest : public ContactTest, public ::testing::WithParamInterface<LeaveCase> {};

// The ball rests inside the zone, so the exit cannot come from movement. It is counted on the
// zone, the partner that remains, since the ball may be gone by then.
TEST_P(LeaveTest, ExitReachesThePartnerWhenABodyLeavesWhileInside) {
    ContactRecorder* zone = Trigger({0, 0, 0}, {2, 2, 2});
    GameObject* ball = Ball({0, 0, 0}, {0, 0, 0});
    // Lets the pair form first; without an enter there would be no exit to wait for.
    engine->StepFrames(3);
    ASSERT_EQ(zone->triggerEnter, 1);
    GetParam().leave(*engine, *ball);
    engine->StepFrames(3);
    EXPECT_EQ(zone->triggerExit, 1);
    // No pair may stay behind that still refers to the collider that left.
    EXPECT_EQ(physics().touchingPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"Destroyed", [](Engine& e, GameObject& o) { e.Destroy(&o); }},
        LeaveCase{"Deactivated", [](Engine&, GameObject& o) { o.SetActive(false); }},
        LeaveCase{"ColliderDisabled",
                  [](Engine&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
        LeaveCase{"ColliderDestroyed",
                  [](Engine& e, GameObject& o) { e.Destroy(o.GetComponent<Collider>()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ReactivatedBodyEntersAgain) {
    ContactRecorder* zone = Trigger({0, 0, 0}, {2, 2, 2});
    GameObject* ball = Ball({0, 0, 0}, {0, 0, 0});
    engine->StepFrames(3);
    ball->SetActive(false);
    engine->StepFrames(3);
    ball->SetActive(true);
    // Coming back in the same place must count as a new contact, with an enter of its own after
    // the exit.
    engine->StepFrames(3);
    EXPECT_EQ(zone->log, (std::vector<std::string>{"triggerEnter:Ball", "triggerExit:Ball",
                                                   "triggerEnter:Ball"}));
}

TEST_F(ContactTest, CollisionCallbacksReachTheBodyObjectFromAChildCollider) {
    Floor();
    GameObject* cart = engine->CreateGameObject("Cart");
    cart->transform().SetPosition({0, 2, 0});
    Body(cart, 2);
    ContactRecorder* onBody = Record(cart);
    // The cart has the body but no collider, and its child has the collider but no body. One
    // landing must reach the recorders on both.
    GameObject* hull = engine->CreateGameObject("Hull", &cart->transform());
    hull->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
    ContactRecorder* onCollider = Record(hull);
    // The hull's underside falls 1.75 m, which takes about 0.6 seconds.
    engine->StepSeconds(1.5);
    EXPECT_EQ(onBody->collisionEnter, 1);
    EXPECT_EQ(onCollider->collisionEnter, 1);
    // The collision names the other side, the floor, and not the cart itself.
    EXPECT_EQ(onBody->lastEnter.gameObject->name(), "Floor");
}

TEST_F(ContactTest, LayerMatrixKeepsIgnoredLayersApart) {
    Floor(4);
    GameObject* ghost = Box("Ghost", {-2, 2, 0}, {1, 1, 1}, 3);
    GameObject* crate = Box("Crate", {2, 2, 0}, {1, 1, 1}, 5);
    Body(ghost);
    Body(crate);
    ContactRecorder* ghostContacts = Record(ghost);
    Physics::IgnoreLayerCollision(3, 4);
    // Set as (3, 4) and read as (4, 3): the order of the layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    engine->StepSeconds(1.5);
    // Free fall for 1.5 seconds is about 11 m, so the ghost is far below. The crate on layer 5
    // rests with its centre half its height above the floor.
    EXPECT_LT(ghost->transform().position().y, -2.0f);  // fell through the floor
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(ghostContacts->collisionEnter, 0);
}

TEST_F(ContactTest, IgnoringLayersAtRunTimeEndsTouchingPairs) {
    Floor(4);
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 3);
    Body(crate);
    ContactRecorder* rec = Record(crate);
    engine->StepSeconds(0.5);
    ASSERT_EQ(rec->collisionEnter, 1);
    // The crate is already lying on the floor, so the pair has to be ended by the change of the
    // matrix and not by movement.
    Physics::IgnoreLayerCollision(3, 4);
    engine->StepSeconds(0.5);
    EXPECT_EQ(rec->collisionExit, 1);
    // Half a second of falling takes it about 1.2 m down, from 0.5 to roughly -0.7.
    EXPECT_LT(crate->transform().position().y, 0.0f);
}

TEST_F(ContactTest, SettingsFileReadsTheMatrixAndReportsBadEntries) {
    // Good and bad entries are mixed on purpose: a bad one must be reported without losing the
    // good ones. The first pair also mixes a layer number with a name.
    const auto j = nlohmann::json::parse(R"({
        "gravity": {"x": 0, "y": -5, "z": 0},
        "layers": {"9": "Ground", "15": "Deadly", "x": "Bad"},
        "ignoreCollisions": [[9, "Deadly"], [3, 99]],
        "bogus": 1
    })");
    // Drops what the engine logged while starting, so the lines below come from this read.
    engine->journal().Clear();
    const PhysicsSettings s = PhysicsSettings::FromJson(j, "Settings/Physics.json");
    EXPECT_EQ(s.gravity, Vec3(0, -5, 0));
    EXPECT_EQ(s.LayerOf("Deadly"), 15);
    EXPECT_FALSE(s.Collides(9, 15));
    EXPECT_FALSE(s.Collides(15, 9));
    EXPECT_TRUE(s.Collides(9, 9));
    EXPECT_TRUE(s.Collides(3, 4));
    std::string logs;
    for (const std::string& line : engine->journal().logs) logs += line + "\n";
    EXPECT_NE(logs.find("Settings/Physics.json: /layers/x"), std::string::npos) << logs;
    // Entries count from 0, so this is the second pair, the one with layer 99.
    EXPECT_NE(logs.find("Settings/Physics.json: /ignoreCollisions/1"), std::string::npos) << logs;
    EXPECT_NE(logs.find("Settings/Physics.json: /bogus: unknown key"), std::string::npos) << logs;
}

}  // namespace
}  // namespace vm::test
