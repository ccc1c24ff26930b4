// Every tile-driven object through its full cycle: a real hero steps on the
// tile, stays, and steps off again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/dropping_bridge.h"
#include "mechanisms/hinged_doors.h"
#include "mechanisms/lightning_switcher.h"
#include "mechanisms/railing_horizontal_door.h"
#include "mechanisms/sliding_horizontal_block.h"
#include "mechanisms/tile_connected_horizontal_bridge.h"
#include "mechanisms/tile_connected_off_object.h"
#include "mechanisms/tile_connected_timer_on_off.h"
#include "mechanisms/tile_connected_vertical_platform.h"
#include "platform/physics/hinge_joint.h"

namespace vm::test {
namespace {

/// Where a piece of the template stands, as a number the case checks.
using Probe = std::function<float(GameObject& root)>;

// One row of the table: the template to spawn, how to read its moving piece, and the reading
// expected before the press, 4 s into it and 4 s after the hero has left.
struct DrivenCase {
    const char* name;
    const char* templateName;
    Probe probe;
    float atRest;
    float whilePressed;
    float afterRelease;
};

// The path must name an existing descendant of root, since the result of Find is used directly.
// The same holds for the other helpers below.
float WorldY(GameObject& root, const char* path) {
    return root.transform().Find(path)->position().y;
}
float WorldX(GameObject& root, const char* path) {
    return root.transform().Find(path)->position().x;
}
float WorldZ(GameObject& root, const char* path) {
    return root.transform().Find(path)->position().z;
}
// Height relative to the parent, so the reading does not depend on where that parent stands.
float LocalY(GameObject& root, const char* path) {
    return root.transform().Find(path)->localPosition().y;
}
// Turns the object's own active flag into 1 or 0, so that on/off pieces go through the same
// numeric comparison as moving ones. Inactive parents do not affect it.
float Shown(GameObject& root, const char* path) {
    return root.transform().Find(path)->gameObject().activeSelf() ? 1.f : 0.f;
}
// 1 when physics moves the body, 0 while it is kinematic. The piece must carry a Rigidbody.
float Released(GameObject& root, const char* path) {
    return root.transform().Find(path)->gameObject().GetComponent<Rigidbody>()->isKinematic ? 0.f
                                                                                            : 1.f;
}

// The three numbers are rest, pressed and released. Most rows return to their first value.
// OffObject runs the other way round, shown at 1 and hidden at 0 while the tile is held.
const DrivenCase kCases[] = {
    {"SlidingTileDoor", "TileDoor", [](GameObject& r) { return WorldY(r, "Door"); }, 0, 3.2f, 0},
    {"VerticalPlatform", "TileLift", [](GameObject& r) { return WorldY(r, "Lift"); }, 0, 2.5f, 0},
    {"HorizontalBridge", "TileBridge", [](GameObject& r) { return WorldZ(r, "Bridge"); }, 0, 4, 0},
    {"OffObject", "TileWall", [](GameObject& r) { return Shown(r, "Wall"); }, 1, 0, 1},
    {"HorizontalBlock", "TileBlock", [](GameObject& r) { return WorldX(r, "Block"); }, 0, 2.5f, 0},
    {"RailingHorizontalDoor", "TileGrille", [](GameObject& r) { return LocalY(r, "Frame/Grille"); },
     0.07f, 1.477f, 0.07f},
    // Released while held, frozen again (kinematic) once the tile is left.
    {"HingeDoor", "TileGate", [](GameObject& r) { return Released(r, "Gate/LeafLeft"); }, 0, 1, 0},
    // The sections stay loose from the first drop on; their motors lift them back.
    {"DroppingBridge", "TileDroppingBridge",
     [](GameObject& r) { return Released(r, "Bridge/Section1"); }, 0, 1, 1},
};

class TileDrivenTest : public MechanismTest, public ::testing::WithParamInterface<DrivenCase> {};

TEST_P(TileDrivenTest, FollowsItsTileThroughAWholeCycle) {
    const DrivenCase& c = GetParam();
    GameObject* root = Spawn(c.templateName);
    LayFloor();
    auto* tile = In<TileButtonSimple>(root, "Tile");
    ASSERT_NE(tile, nullptr);
    // Checked before any hero is near, so a piece that starts in its pressed state cannot pass for
    // one that was driven there.
    EXPECT_NEAR(c.probe(*root), c.atRest, 1e-3f);

    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    // Four seconds outlast the slowest travel timed for these templates, the bridge's 4 units at
    // 1.5 a second, about 2.7 s.
    engine->StepSeconds(4.0);
    EXPECT_TRUE(tile->pressed());
    EXPECT_NEAR(c.probe(*root), c.whilePressed, 1e-3f) << "while Piere holds the tile";

    Park(piere);
    engine->StepSeconds(4.0);
    EXPECT_FALSE(tile->pressed());
    EXPECT_NEAR(c.probe(*root), c.afterRelease, 1e-3f) << "after Piere has left the tile";
}

INSTANTIATE_TEST_SUITE_P(Kinds, TileDrivenTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MechanismTest, TheLiftCarriesAHeroUpAndLetsItGo) {
    GameObject* root = Spawn("TileLift");
    LayFloor();
    auto* tile = In<TileButtonSimple>(root, "Tile");
    auto* lift = In<TileConnectedVerticalPlatform>(root, "Lift");
    // Remembered before the ride, because the lift makes the rider its own child and has to hand
    // it back to this parent.
    Transform* heroesGroup = lamlin->transform().parent();
    Place(lamlin, lift->transform().position() + Vec3{0, 0.1f, 0});
    // Lamlin has to be taken on before the tile is pressed, otherwise the lift could leave without
    // her.
    engine->StepSeconds(0.5);
    EXPECT_EQ(lamlin->transform().parent(), &lift->transform()) << "a rider is carried";
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    // The climb of 2.5 units at 2.5 a second takes 1 s, so the lift has arrived and stands still
    // when it is read.
    engine->StepSeconds(2.0);
    EXPECT_NEAR(lift->transform().position().y, 2.5f, 1e-3f);
    // The tolerance is wider than the lift's own, since her height comes from a body resting on
    // it.
    EXPECT_NEAR(lamlin->transform().position().y, 2.5f, 0.1f) << "Lamlin rode up";

    Park(lamlin);
    engine->StepSeconds(0.2);
    EXPECT_EQ(lamlin->transform().parent(), heroesGroup) << "back where it was before the ride";
}

// Releases the tile halfway up and checks that the lift turns round at that height, neither
// finishing the climb nor jumping back to the start.
TEST_F(MechanismTest, TheLiftReversesFromWhereItIs) {
    GameObject* root = Spawn("TileLift");
    LayFloor();
    auto* tile = In<TileButtonSimple>(root, "Tile");
    auto* lift = In<TileConnectedVerticalPlatform>(root, "Lift");
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    engine->StepSeconds(0.5);
    Park(piere);
    // Holds the highest position seen so far. The lift goes on rising for a moment after Park,
    // because a hero counts as gone only after the grace time.
    float turned = lift->transform().position().y;
    for (int i = 0; i < 60; ++i) {
        engine->Step();
        const float y = lift->transform().position().y;
        // The first step that is lower than the last marks the turn; an equal height keeps the
        // search going. The loop gives up after 60 steps, one second.
        if (y < turned) break;
        turned = y;
    }
    // Half a second at full speed gives 1.25 units. Landing takes some off and the grace adds
    // some, and the upper bound still lies clear of the end at 2.5.
    EXPECT_GT(turned, 0.8f);
    EXPECT_LT(turned, 2.0f);
    engine->StepSeconds(0.2);
    // In 0.2 s the lift drops 0.2 * 2.5 = 0.5. The step that ended the loop had already taken up
    // to 2.5 / 60, about 0.04, which the tolerance covers.
    EXPECT_NEAR(lift->transform().position().y, turned - 0.5f, 0.06f) << "2.5 units a second down";
}

struct BurnCase {
    const char* name;
    double stay;     // seconds on the tile
    double burning;  // seconds the bolt burns, counted from the press
};

class TimedLightningTest : public MechanismTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(TimedLightningTest, BurnsForItsTimeOrUntilTheTileIsLeft) {
    GameObject* root = Spawn("TileLightning");
    LayFloor();
    auto* tile = In<TileButtonSimple>(root, "Tile");
    auto* timer = In<TileConnectedTimerOnOff>(root, "Switch");
    auto* bolt = root->transform().Find("Bolt");
    ASSERT_TRUE(tile && timer && bolt);
    // The expected 3 s in the first case rest on this value from the template.
    EXPECT_FLOAT_EQ(timer->workingTime, 3);
    Place(nora, tile->transform().position() + Vec3{0, 0.3f, 0});
    // Time runs from the placing of the hero. The wait ends at the press or after one second, and
    // the same clock carries on in the loop below.
    double t = 0;
    while (!tile->pressed() && t < 1) engine->Step(), t += 1.0 / 60;
    // No further step is taken after the press is seen, so the bolt has to light within the same
    // step as the press.
    ASSERT_TRUE(bolt->gameObject().activeSelf());
    const double pressedAt = t;
    double litUntil = -1;
    // Six seconds go past both the longest stay, 5 s, and the 3 s burning time, so a bolt that lit
    // up again would be noticed.
    for (; t < pressedAt + 6; t += 1.0 / 60) {
        // The position check stops Park from being repeated on later steps once it has moved her
        // away.
        if (t >= pressedAt + GetParam().stay && nora->transform().position().x > -30) Park(nora);
        engine->Step();
        // Overwritten on each lit step, so it ends as the time of the last one, counted from the
        // press.
        if (bolt->gameObject().activeSelf()) litUntil = t - pressedAt;
    }
    // 0.05 s is three steps of 1/60 s.
    EXPECT_NEAR(litUntil, GetParam().burning, 0.05);
}

// Whichever comes first puts the bolt out: a stay of 5 s is cut at the 3 s working time, while a
// stay of 1.5 s ends it at 1.5 s plus the grace.
INSTANTIATE_TEST_SUITE_P(Stays, TimedLightningTest,
                         // A hero counts as off the tile once it has been off for the grace.
                         ::testing::Values(BurnCase{"LongerThanItsTime", 5, 3},
                                           BurnCase{"LeftEarly", 1.5, 1.5 + HeroContacts::kGrace}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MechanismTest, TheDroppingBridgeSectionsFallAndSwingBackUp) {
    GameObject* root = Spawn("TileDroppingBridge");
    LayFloor({{-1.1f, 1.1f, -0.5f, 3.9f}});
    auto* tile = In<TileButtonSimple>(root, "Tile");
    auto* bridge = In<DroppingBridge>(root, "Bridge");
    // Without this, an empty list would let both loops below pass without checking anything.
    ASSERT_EQ(bridge->bridgeSections.size(), 3u);
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    engine->StepSeconds(2.0);
    for (const auto& section : bridge->bridgeSections) {
        auto* hinge = section->GetComponent<HingeJoint>();
        EXPECT_FALSE(section->GetComponent<Rigidbody>()->isKinematic);
        // The motor has to be off for the sections to hang; the second half of the test expects it
        // on, lifting them.
        EXPECT_FALSE(hinge->useMotor);
        EXPECT_LT(hinge->angle(), -60) << section->name() << " hangs down";
    }
    Park(piere);
    engine->StepSeconds(3.0);
    for (const auto& section : bridge->bridgeSections) {
        auto* hinge = section->GetComponent<HingeJoint>();
        EXPECT_TRUE(hinge->useMotor);
        EXPECT_FLOAT_EQ(hinge->motor.targetVelocity, 600);
        EXPECT_FLOAT_EQ(hinge->motor.force, 600);
        // The sections are held up by motors on loose bodies, so they come to rest near zero
        // degrees and not exactly on it.
        EXPECT_LT(std::abs(hinge->angle()), 10) << section->name() << " is back up";
    }
}

}  // namespace
}  // namespace vm::test
