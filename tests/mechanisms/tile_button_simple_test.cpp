// Pressure tiles through the real loop: the heroes' own bodies press them, and
// what they drive hears of each change once.

#include <gtest/gtest.h>

#include "mechanism_fixture.h"
#include "mechanisms/sliding_tile_door.h"

namespace vm::test {
namespace {

class TileTest : public MechanismTest {
  protected:
    void SetUp() override {
        MechanismTest::SetUp();
        root = Spawn("TileDoor");
        LayFloor();
        tile = In<TileButtonSimple>(root, "Tile");
        door = In<SlidingTileDoor>(root, "Door");
        ASSERT_TRUE(tile && door);
        Sounds();
    }
    Vec3 TileTop() const { return tile->transform().position() + Vec3{0, 0.3f, 0}; }
    float TileY() const { return tile->transform().position().y; }
    float DoorY() const { return door->transform().position().y; }

    GameObject* root = nullptr;
    TileButtonSimple* tile = nullptr;
    SlidingTileDoor* door = nullptr;
};

class TileUnderEachHero : public TileTest, public ::testing::WithParamInterface<int> {
  protected:
    Hero* TheHero() const {
        Hero* heroes[] = {nora, piere, lamlin};
        return heroes[GetParam()];
    }
};

TEST_P(TileUnderEachHero, SinksUnderTheHeroAndRisesWhenItLeaves) {
    EXPECT_FLOAT_EQ(tile->topY, 0.03f);
    EXPECT_FLOAT_EQ(tile->bottomY, -0.32f);
    Place(TheHero(), TileTop());
    engine->StepSeconds(2.2);
    EXPECT_NEAR(TileY(), -0.32f, 1e-4f) << "the plate goes all the way down with the hero on it";
    EXPECT_TRUE(tile->pressed());
    EXPECT_EQ(door->heroesOnButtons, 1);
    EXPECT_NEAR(DoorY(), 3.2f, 1e-4f);
    EXPECT_EQ(Count(Sounds(), "tileSound"), 1);

    Park(TheHero());
    engine->StepSeconds(3.0);
    EXPECT_NEAR(TileY(), 0.03f, 1e-4f);
    EXPECT_FALSE(tile->pressed());
    EXPECT_EQ(door->heroesOnButtons, 0);
    EXPECT_NEAR(DoorY(), 0.0f, 1e-4f) << "a returning door closes once the tile is left";
    EXPECT_EQ(Count(Sounds(), "tileSound"), 1);
}

std::string HeroCaseName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"Nora", "Piere", "Lamlin"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Heroes, TileUnderEachHero, ::testing::Values(0, 1, 2), HeroCaseName);

TEST_F(TileTest, ASecondHeroChangesNothingAndTheLastOneOffReleases) {
    Place(nora, TileTop() + Vec3{-0.3f, 0, 0});
    Place(lamlin, TileTop() + Vec3{0.3f, 0, 0});
    engine->StepSeconds(2.2);
    EXPECT_EQ(door->heroesOnButtons, 1) << "the door hears of the press once";
    EXPECT_FLOAT_EQ(tile->massOnTile, 50);
    EXPECT_EQ(Count(Sounds(), "upDownDoorSound"), 1);

    Park(nora);
    engine->StepSeconds(1.0);
    EXPECT_EQ(door->heroesOnButtons, 1);
    EXPECT_TRUE(tile->pressed());
    EXPECT_NEAR(DoorY(), 3.2f, 1e-4f) << "one hero still holds the door";

    Park(lamlin);
    engine->StepSeconds(3.0);
    EXPECT_EQ(door->heroesOnButtons, 0);
    EXPECT_NEAR(DoorY(), 0.0f, 1e-4f) << "the last hero off lets the door close";
    EXPECT_EQ(Count(Sounds(), "upDownDoorSound"), 1);
}

TEST_F(TileTest, AHeroWithTwoCollidersCountsOnce) {
    GameObject* extra = engine->CreateGameObject("Satchel", &piere->transform());
    extra->transform().SetLocalPosition({0, 0.3f, 0});
    extra->AddComponent<BoxCollider>()->size = {0.9f, 0.6f, 0.9f};
    Place(piere, TileTop());
    engine->StepSeconds(2.2);
    EXPECT_FLOAT_EQ(tile->massOnTile, 50) << "Piere weighs 50 however many colliders touch";
    EXPECT_EQ(tile->heroesOnTile(), 1u);
    Park(piere);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(tile->pressed());
    EXPECT_EQ(door->heroesOnButtons, 0);
}

TEST_F(TileTest, ACrateOnTheTileDrivesNothing) {
    GameObject* crate =
        Instantiate("Prefabs/Playground/Crate", TileTop() + Vec3{0, 0.5f, 0}, Quat{1, 0, 0, 0});
    ASSERT_NE(crate, nullptr);
    engine->StepSeconds(2.0);
    EXPECT_FALSE(tile->pressed());
    EXPECT_NEAR(TileY(), 0.03f, 1e-4f);
    EXPECT_EQ(door->heroesOnButtons, 0);
}

TEST_F(TileTest, ATileSetHigherSinksTheSameDistance) {
    GameObject* high = Spawn("TileDoor", {0, 0.97f, 12});
    auto* raised = In<TileButtonSimple>(high, "Tile");
    EXPECT_FLOAT_EQ(raised->topY, 1.0f);
    EXPECT_FLOAT_EQ(raised->bottomY, 0.65f);
}

}  // namespace
}  // namespace vm::test
