// Pressure tiles through the real loop: the heroes' own bodies press them, and
// what they drive hears of each change once.

#include <gtest/gtest.h>

#include <cmath>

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
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_TRUE(tile && door);
        // The result is dropped on purpose: sounds made while setting up must not enter the counts
        // taken later.
        Sounds();
    }
    // Reads the plate's present position, so the point moves down with the plate. The tests here
    // call it before the plate has sunk.
    Vec3 TileTop() const { return tile->transform().position() + Vec3{0, 0.3f, 0}; }
    float TileY() const { return tile->transform().position().y; }
    float DoorY() const { return door->transform().position().y; }

    GameObject* root = nullptr;
    TileButtonSimple* tile = nullptr;
    SlidingTileDoor* door = nullptr;
};

class TileUnderEachHero : public TileTest, public ::testing::WithParamInterface<int> {
  protected:
    // The parameter is an index into this list, so it must stay within 0 to 2. The order must
    // match the one in HeroCaseName, or a case would carry another hero's name.
    Hero* TheHero() const {
        Hero* heroes[] = {nora, piere, lamlin};
        return heroes[GetParam()];
    }
};

TEST_P(TileUnderEachHero, SinksUnderTheHeroAndRisesWhenItLeaves) {
    // The plate travels 0.03 - (-0.32) = 0.35 units.
    EXPECT_FLOAT_EQ(tile->topY, 0.03f);
    EXPECT_FLOAT_EQ(tile->bottomY, -0.32f);
    Place(TheHero(), TileTop());
    // The door needs 2.0 s for its 3.2 units, which leaves 0.2 s for the hero to land and the
    // press to register.
    engine->StepSeconds(2.2);
    EXPECT_NEAR(TileY(), -0.32f, 1e-4f) << "the plate goes all the way down with the hero on it";
    EXPECT_TRUE(tile->pressed());
    // This counts the tile as one press, whichever hero stands on it.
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
    // The two heroes stand 0.6 apart, one on either side of the plate's middle.
    Place(nora, TileTop() + Vec3{-0.3f, 0, 0});
    Place(lamlin, TileTop() + Vec3{0.3f, 0, 0});
    engine->StepSeconds(2.2);
    EXPECT_EQ(door->heroesOnButtons, 1) << "the door hears of the press once";
    // The mass stays at 50 with two heroes on the plate; it is not their sum.
    EXPECT_FLOAT_EQ(tile->massOnTile, 50);
    EXPECT_EQ(Count(Sounds(), "upDownDoorSound"), 1);

    Park(nora);
    // A door released by mistake would show here: at 1.6 units a second it would have dropped well
    // below 3.2 within this second.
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
    // As a child of Piere the box moves along with him, so the tile meets a second collider that
    // belongs to the same hero.
    GameObject* extra = engine->CreateGameObject("Satchel", &piere->transform());
    extra->transform().SetLocalPosition({0, 0.3f, 0});
    extra->AddComponent<BoxCollider>()->size = {0.9f, 0.6f, 0.9f};
    Place(piere, TileTop());
    engine->StepSeconds(2.2);
    // Counting per collider instead of per hero would give 100 here and two heroes below.
    EXPECT_FLOAT_EQ(tile->massOnTile, 50) << "Piere weighs 50 however many colliders touch";
    EXPECT_EQ(tile->heroesOnTile(), 1u);
    Park(piere);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(tile->pressed());
    EXPECT_EQ(door->heroesOnButtons, 0);
}

TEST_F(TileTest, ACrateOnTheTileDrivesNothing) {
    // The crate starts 0.8 above the tile's own position and has two seconds to come down before
    // the tile is read.
    GameObject* crate =
        Instantiate("Prefabs/Playground/Crate", TileTop() + Vec3{0, 0.5f, 0}, Quat{1, 0, 0, 0});
    ASSERT_NE(crate, nullptr);
    engine->StepSeconds(2.0);
    EXPECT_FALSE(tile->pressed());
    EXPECT_NEAR(TileY(), 0.03f, 1e-4f);
    EXPECT_EQ(door->heroesOnButtons, 0);
}

TEST_F(TileTest, ATileSetHigherSinksTheSameDistance) {
    // The offset of 12 along z keeps this second template clear of the one SetUp spawned.
    GameObject* high = Spawn("TileDoor", {0, 0.97f, 12});
    auto* raised = In<TileButtonSimple>(high, "Tile");
    // Both limits follow the spawn height: 0.97 + 0.03 = 1.0 at the top, and 1.0 - 0.35 = 0.65 at
    // the bottom.
    EXPECT_FLOAT_EQ(raised->topY, 1.0f);
    EXPECT_FLOAT_EQ(raised->bottomY, 0.65f);
}

// A tile set into flat ground sinks below the floor the hero keeps standing on:
// the hero must stay counted for as long as it stands over the plate, or the tile
// flickers and what it drives crawls back and forth.
struct FlatGroundCase {
    const char* name;
    const char* templateName;
    const char* piece;
    int axis;  // 0 x, 1 y, 2 z
    float end;
    float seconds;  // its travel at full speed
};

class TileOnFlatGround : public MechanismTest,
                         public ::testing::WithParamInterface<FlatGroundCase> {};

// Steps frame by frame instead of in one long wait, because a tile that flickers could still look
// right at the end. Edges of the pressed state are counted, and the first time the piece reaches
// its end is kept.
TEST_P(TileOnFlatGround, AHeroStandingStillHoldsItAndItsObjectRunsAtFullSpeed) {
    const FlatGroundCase& c = GetParam();
    GameObject* root = Spawn(c.templateName);
    LayFloor({}, 24, 0);
    auto* tile = In<TileButtonSimple>(root, "Tile");
    Transform* piece = root->transform().Find(c.piece);
    ASSERT_TRUE(tile && piece);

    Place(piere, tile->transform().position() + Vec3{0, 0.05f, 0});
    int presses = 0, releases = 0;
    bool was = tile->pressed();
    // -1 means not reached yet. It would slip through the upper bound on its own, which is why the
    // lower bound is checked as well.
    double reached = -1;
    const double step = 1.0 / 60;
    for (double t = 0; t < 6.0; t += step) {
        engine->Step();
        const bool now = tile->pressed();
        // Adds 1 only on the step where the state turns from up to pressed; the next line does the
        // same for the opposite change.
        presses += now && !was;
        releases += was && !now;
        was = now;
        if (reached < 0 && std::abs(piece->position()[c.axis] - c.end) < 1e-3f) reached = t;
    }
    EXPECT_EQ(presses, 1) << "its object hears of the hero once";
    EXPECT_EQ(releases, 0) << "a hero standing still never leaves the tile";
    EXPECT_GE(reached, 0) << c.piece << " never reached its end";
    // The extra 0.3 s allows for landing and the press. The door may take 2.0 + 0.3 = 2.3 s, the
    // lift 1.3 s and the bridge about 2.97 s.
    EXPECT_LE(reached, c.seconds + 0.3) << c.piece << " moved slower than its speed";
    EXPECT_NEAR(piere->transform().position().y, 0, 0.05f) << "Piere stands on the floor";

    Park(piere);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(tile->pressed()) << "stepping off still releases the tile";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TileOnFlatGround,
    ::testing::Values(FlatGroundCase{"Door", "TileDoor", "Door", 1, 3.2f, 3.2f / 1.6f},
                      FlatGroundCase{"Lift", "TileLift", "Lift", 1, 2.5f, 2.5f / 2.5f},
                      FlatGroundCase{"Bridge", "TileBridge", "Bridge", 2, 4, 4 / 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MechanismTest, AHeroHighAboveATileOnFlatGroundReleasesIt) {
    GameObject* flat = Spawn("TileDoor");
    LayFloor({}, 24, 0);
    auto* t = In<TileButtonSimple>(flat, "Tile");
    Place(nora, t->transform().position() + Vec3{0, 0.05f, 0});
    engine->StepSeconds(2.0);
    ASSERT_TRUE(t->pressed());
    // Only the height changes: x and z stay over the plate, so a test of horizontal position alone
    // would still count her.
    Place(nora, t->transform().position() + Vec3{0, 3, 0});
    engine->StepSeconds(0.3);
    EXPECT_FALSE(t->pressed()) << "a hero high above the plate no longer stands on it";
}

TEST_F(MechanismTest, AHeroJoiningASunkTileOnFlatGroundHoldsItAfterTheFirstLeaves) {
    GameObject* root = Spawn("TileDoor");
    LayFloor({}, 24, 0);
    auto* t = In<TileButtonSimple>(root, "Tile");
    auto* door = In<SlidingTileDoor>(root, "Door");
    // Taken before the plate sinks, so Lamlin too is placed at ground height later on, not down at
    // the sunken plate.
    const Vec3 top = t->transform().position() + Vec3{0, 0.05f, 0};
    Place(nora, top + Vec3{-0.35f, 0, 0});
    engine->StepSeconds(2.0);
    Place(lamlin, top + Vec3{0.35f, 0, 0});
    engine->StepSeconds(1.0);
    EXPECT_EQ(t->heroesOnTile(), 2u) << "Lamlin stands on the plate sunk below her feet";
    Park(nora);
    engine->StepSeconds(1.0);
    // Lamlin joined after the plate had gone down, so she must have been counted in her own right
    // for the tile to stay pressed.
    EXPECT_TRUE(t->pressed());
    EXPECT_EQ(door->heroesOnButtons, 1);
    Park(lamlin);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(t->pressed());
    EXPECT_EQ(door->heroesOnButtons, 0);
}

}  // namespace
}  // namespace vm::test
