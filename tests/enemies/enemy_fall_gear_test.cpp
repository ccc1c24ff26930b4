// The gear of an enemy that dies in a fall: it must come up where the heroes
// walk, not far below the level where the body ended.

#include <gtest/gtest.h>

#include <vector>

#include "mechanisms/dropping_bridge_fixture.h"
#include "progress/gear.h"

namespace vm::test {
namespace {

class EnemyFallGearTest : public DroppingBridgeFixture {
  protected:
    /// Rolls the dying enemy's gear until one comes (22 in 100 a roll), as its
    /// death sequence does once.
    static void RollUntilAGear(Enemy& enemy) {
        for (int roll = 0; roll < 100 && GearPlaces().empty(); ++roll) enemy.CheckGearAppearence();
    }
    /// The gears enemies dropped (the level's placed ones aside).
    static std::vector<Gear*> DroppedGears() {
        std::vector<Gear*> dropped;
        for (Gear* gear : FindObjectsOfType<Gear>()) {
            if (gear->GetColumnNumber() == Gear::kDroppedColumn) dropped.push_back(gear);
        }
        return dropped;
    }
    static std::vector<Vec3> GearPlaces() {
        std::vector<Vec3> places;
        for (const Gear* gear : DroppedGears()) places.push_back(gear->transform().position());
        return places;
    }
};

TEST_F(EnemyFallGearTest, AnEnemyFallenOffADroppedDeckDropsItsGearAtTheBridgesEnd) {
    const Vec3 stood{0, 0, 1.8f};  // mid-deck
    Enemy* orc = SpawnOrc(stood);
    ASSERT_NE(orc, nullptr);
    engine->StepSeconds(1.0);
    const Ref<GameObject> body(&orc->gameObject());

    Drop();
    for (int frame = 0; frame < 300 && body && !orc->IsDead(); ++frame) engine->Step();
    ASSERT_TRUE(body && orc->IsDead()) << "it dies in the fall";
    ASSERT_LT(orc->transform().position().y, -5) << "the body lies far below the level";

    RollUntilAGear(*orc);
    engine->StepSeconds(Enemy::kRemoveDelay);  // its own roll at the end comes too, if it wins
    const std::vector<Vec3> places = GearPlaces();
    ASSERT_FALSE(places.empty());
    const NavGrid& grid = NavSystem::Current().grid();
    for (const Vec3& gear : places) {
        EXPECT_NEAR(gear.y, Enemy::kGearOffset.y, 0.1f)
            << "over the floor, as high as an enemy killed there would leave it";
        EXPECT_TRUE(grid.IsWalkable({gear.x, 0, gear.z})) << "over ground the heroes walk on";
        const bool nearBank = gear.z < kDeckNear && gear.z > kDeckNear - 1.0f;
        const bool farBank = gear.z > kDeckFar && gear.z < kDeckFar + 1.0f;
        EXPECT_TRUE(nearBank || farBank)
            << "at an end of the bridge, not over the dropped deck: z " << gear.z;
        EXPECT_NEAR(gear.x, stood.x, 0.5f);
    }

    // Nora takes it there with a jump, as she takes any dropped gear.
    const Ref<GameObject> gear(&DroppedGears().front()->gameObject());
    const Vec3 under = gear->transform().position();
    Place(nora, {under.x, 0.05f, under.z});
    engine->StepSeconds(0.3);
    nora->Jump({0, 0});
    engine->StepSeconds(1.0);
    EXPECT_FALSE(gear) << "the gear was collected";
}

TEST_F(EnemyFallGearTest, AnEnemyKilledOnTheGroundDropsItsGearOverItself) {
    const Vec3 stood{2, 0, -3};
    Enemy* orc = SpawnOrc(stood);
    ASSERT_NE(orc, nullptr);
    engine->StepSeconds(0.5);
    orc->DecreaseHealth(orc->GetHealth() + 1);
    ASSERT_TRUE(orc->IsDead());

    RollUntilAGear(*orc);
    const std::vector<Vec3> places = GearPlaces();
    ASSERT_FALSE(places.empty());
    for (const Vec3& gear : places) {
        EXPECT_NEAR(gear.x, stood.x, 0.1f);
        EXPECT_NEAR(gear.z, stood.z, 0.1f);
        EXPECT_NEAR(gear.y, Enemy::kGearOffset.y, 0.1f);
    }
}

}  // namespace
}  // namespace vm::test
