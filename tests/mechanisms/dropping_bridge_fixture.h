#pragma once
// A dropping bridge over a gorge as wide as the floor, so the deck is the only
// way over, and enemies that stand where they are put.

#include "enemies/enemy.h"
#include "mechanism_fixture.h"
#include "mechanisms/dropping_bridge.h"
#include "platform/nav/nav_system.h"

namespace vm::test {

class DroppingBridgeFixture : public MechanismTest {
  protected:
    void SetUp() override {
        MechanismTest::SetUp();
        root = Spawn("TileDroppingBridge");
        LayFloor({{-24.f, 24.f, kDeckNear, kDeckFar}});
        NavSystem::Current().Bake();
        tile = In<TileButtonSimple>(root, "Tile");
        bridge = In<DroppingBridge>(root, "Bridge");
        ASSERT_TRUE(tile && bridge);
    }
    Enemy* SpawnOrc(Vec3 at) {
        GameObject* o = Instantiate("Prefabs/Enemies/GreenOrc", at, Quat{1, 0, 0, 0});
        EXPECT_NE(o, nullptr);
        engine->Step();
        Enemy* orc = o ? o->GetComponent<Enemy>() : nullptr;
        if (orc) orc->walkSpeed = orc->runSpeed = 0;  // it stays where it is put
        return orc;
    }
    /// Piere on the tile: the deck drops.
    void Drop() {
        Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
        engine->StepSeconds(0.5);
        ASSERT_TRUE(bridge->dropped());
    }

    /// The gorge's banks: the deck spans them.
    static constexpr float kDeckNear = -0.02f, kDeckFar = 3.57f;
    GameObject* root = nullptr;
    TileButtonSimple* tile = nullptr;
    DroppingBridge* bridge = nullptr;
};

}  // namespace vm::test
