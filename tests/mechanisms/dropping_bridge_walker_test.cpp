// Enemies and a dropping bridge: a deck that has dropped is no floor to walk
// on, and an enemy standing on it when it drops goes down with it.

#include <gtest/gtest.h>

#include "dropping_bridge_fixture.h"
#include "platform/nav/nav_mesh_agent.h"

namespace vm::test {
namespace {

// Sends enemies and a bare nav agent over the gorge with its deck up, dropped and swinging back.
// Crossing asks the nav mesh for a path from one bank to the other, so its answer shows whether
// the deck counts as floor. Drop leaves Piere standing on the tile, and the deck comes back only
// after a test parks him.
class DroppingBridgeWalkerTest : public DroppingBridgeFixture {
  protected:
    static NavMeshPathStatus Crossing() {
        NavMeshPath path;
        return NavMesh::CalculatePath({0, 0, -3}, {0, 0, 6}, path);
    }
};

TEST_F(DroppingBridgeWalkerTest, AnEnemyOnTheDeckFallsWithItAndDies) {
    Enemy* orc = SpawnOrc({0, 0, 1.8f});
    ASSERT_NE(orc, nullptr);
    engine->StepSeconds(1.0);
    EXPECT_NEAR(orc->transform().position().y, 0, 0.1f) << "it stands on the intact deck";
    // A Ref turns false once its object is gone, which tells an enemy that was merely removed from
    // one that died.
    const Ref<GameObject> body(&orc->gameObject());

    Drop();
    float lowest = orc->transform().position().y;
    // At most 300 frames, 5 seconds at 60 a second. Death ends the loop early, so lowest covers
    // the fall up to that moment.
    for (int frame = 0; frame < 300 && body && !orc->IsDead(); ++frame) {
        engine->Step();
        lowest = std::min(lowest, orc->transform().position().y);
    }
    ASSERT_TRUE(body) << "it was removed without dying";
    EXPECT_TRUE(orc->IsDead()) << "it went down with the deck and died below the world";
    EXPECT_LT(lowest, -5) << "it fell rather than hanging where the deck was";
    EXPECT_FALSE(orc->GetComponent<NavMeshAgent>()->enabled());
}

TEST_F(DroppingBridgeWalkerTest, AnEnemyBesideTheBridgeStaysOnItsFeet) {
    // The near bank ends at z -0.02, so this enemy stands about 3 m clear of the deck.
    Enemy* orc = SpawnOrc({0, 0, -3});
    ASSERT_NE(orc, nullptr);
    Drop();
    engine->StepSeconds(2.0);
    EXPECT_FALSE(orc->IsDead());
    EXPECT_TRUE(orc->GetComponent<NavMeshAgent>()->enabled());
    EXPECT_NEAR(orc->transform().position().y, 0, 0.1f);
}

TEST_F(DroppingBridgeWalkerTest, ADroppedDeckIsNoWayOverUntilItIsBackUp) {
    ASSERT_EQ(Crossing(), NavMeshPathStatus::PathComplete) << "the intact deck is walked over";

    Drop();
    EXPECT_NE(Crossing(), NavMeshPathStatus::PathComplete) << "no path over air";

    // A walker sent across stops at the edge instead of walking on air.
    GameObject* walker = engine->CreateGameObject("Walker");
    walker->SetLayer(12);
    walker->transform().SetPosition({0, 0, -3});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    engine->Step();
    agent->SetDestination({0, 0, 6});
    engine->StepSeconds(5.0);
    EXPECT_LT(walker->transform().position().z, 0.1f);

    Park(piere);
    // Two moments of the way back are tried: 0.3 s after Piere leaves, and 3.3 s after.
    engine->StepSeconds(0.3);
    EXPECT_NE(Crossing(), NavMeshPathStatus::PathComplete) << "not while the deck swings up";
    engine->StepSeconds(3.0);
    EXPECT_EQ(Crossing(), NavMeshPathStatus::PathComplete) << "the deck is back up";
    agent->SetDestination({0, 0, 6});
    engine->StepSeconds(6.0);
    EXPECT_NEAR(walker->transform().position().z, 6, 0.3f) << "the walker crossed";
}

}  // namespace
}  // namespace vm::test
