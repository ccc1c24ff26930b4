// The weight tile and the scale, weighed by the heroes' own bodies
// (Nora 25, Lamlin 25, Piere 50).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mechanism_fixture.h"
#include "mechanisms/scale_pan.h"
#include "mechanisms/weighting_scale.h"
#include "platform/physics/hinge_joint.h"

namespace vm::test {
namespace {

// Bit flags, so a set of heroes fits one int: N | P is 3, and 0 means nobody.
enum Who { N = 1, P = 2, L = 4 };

// StepOn and StepOff each run the engine for 2.5 seconds, so the checks after them see a plate and
// gates that have had time to settle.
class WeightTest : public MechanismTest {
  protected:
    void SetUp() override {
        MechanismTest::SetUp();
        root = Spawn("WeightGate");
        LayFloor();
        plate = In<TileButtonOpenDoor>(root, "WeightTile");
        leaf = In<HingeJoint>(root, "Gate/LeafLeft");
        // A fatal failure here keeps the test body from running, so the tests can use plate and
        // leaf without checking them again.
        ASSERT_TRUE(plate && leaf);
    }
    // The order is Nora, Piere, Lamlin whatever the bits, and StepOn hands out places by position
    // in this list: for N | L, Lamlin gets the second spot.
    std::vector<Hero*> Heroes(int who) const {
        std::vector<Hero*> out;
        if (who & N) out.push_back(nora);
        if (who & P) out.push_back(piere);
        if (who & L) out.push_back(lamlin);
        return out;
    }
    // Heroes outside the mask stay where they are. The spots are measured from where the plate is
    // now, so a second call also works on a sunken plate. There are three spots, one for each Who
    // bit; a fourth hero would read past the array.
    void StepOn(int who) {
        const Vec3 c = plate->transform().position() + Vec3{0, 0.3f, 0};
        const Vec3 spots[] = {{-0.6f, 0, -0.5f}, {0.6f, 0, -0.5f}, {0, 0, 0.55f}};
        int i = 0;
        for (Hero* h : Heroes(who)) Place(h, c + spots[i++]);
        engine->StepSeconds(2.5);
    }
    void StepOff(int who) {
        for (Hero* h : Heroes(who)) Park(h);
        engine->StepSeconds(2.5);
    }
    float PlateY() const { return plate->transform().position().y; }

    GameObject* root = nullptr;
    TileButtonOpenDoor* plate = nullptr;
    HingeJoint* leaf = nullptr;
};

struct LoadCase {
    const char* name;
    int on;
    float load;
    // World height of the plate once it has settled, not the distance it sank.
    float height;
    bool open;
};

class WeightLoadTest : public WeightTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(WeightLoadTest, SinksByTheLoadAndOpensOnlyAtAHundred) {
    const LoadCase& c = GetParam();
    StepOn(c.on);
    EXPECT_FLOAT_EQ(plate->massOnTile, c.load);
    EXPECT_NEAR(PlateY(), c.height, 1e-3f);
    EXPECT_EQ(plate->gatesOpen(), c.open);
    // A kinematic body ignores the hinge motor, so the leaf can swing only once this flag is
    // cleared.
    EXPECT_EQ(!leaf->GetComponent<Rigidbody>()->isKinematic, c.open)
        << "the gates are released when the load first reaches 100";
    if (c.open) {
        EXPECT_LT(leaf->angle(), -60) << "the gate swung open";
    }
}

// The plate moves in steps, not in proportion: 25, 50 and 75 all rest at -0.2, and only 25 + 50 +
// 25 = 100 takes it to -0.37.
INSTANTIATE_TEST_SUITE_P(Loads, WeightLoadTest,
                         ::testing::Values(LoadCase{"Nora25", N, 25, -0.2f, false},
                                           LoadCase{"Piere50", P, 50, -0.2f, false},
                                           LoadCase{"NoraAndPiere75", N | P, 75, -0.2f, false},
                                           LoadCase{"AllThree100", N | P | L, 100, -0.37f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result depends on the load before the change. A lone 25 holds the plate at -0.2 in the
// Nora25 case, but 25 left over from 50 lets it rise to 0.03.
TEST_F(WeightTest, AHeroLeavingALoadBetween35And65LetsThePlateSpringUp) {
    StepOn(N | L);
    EXPECT_NEAR(PlateY(), -0.2f, 1e-3f);
    StepOff(N);
    EXPECT_FLOAT_EQ(plate->massOnTile, 25);
    EXPECT_NEAR(PlateY(), 0.03f, 1e-3f) << "up although Lamlin still stands on it";
    EXPECT_FALSE(plate->gatesOpen());
}

// Unlike leaving from 50, leaving from 100 drops the load to 50 and the plate stops half way at
// -0.2 instead of rising fully.
TEST_F(WeightTest, FromAHundredPiereLeavingSwingsTheGatesShut) {
    StepOn(N | P | L);
    ASSERT_TRUE(plate->gatesOpen());
    StepOff(P);
    EXPECT_FLOAT_EQ(plate->massOnTile, 50);
    EXPECT_NEAR(PlateY(), -0.2f, 1e-3f);
    EXPECT_FALSE(plate->gatesOpen());
    // The leaf opens towards negative angles, past -60, so anything above -10 counts as shut.
    EXPECT_GT(leaf->angle(), -10) << "the gate swung back shut";
}

TEST_F(WeightTest, ALightHeroOnAndOffLeavesTheGatesReadyToOpen) {
    // The sign of the motor velocity sets the way the leaf turns, so it is read before anyone
    // steps on and must come back unchanged.
    const float shut = leaf->motor.targetVelocity;
    StepOn(N);
    StepOff(N);
    EXPECT_FLOAT_EQ(leaf->motor.targetVelocity, shut) << "nothing swung, nothing reversed";
    StepOn(N | P | L);
    EXPECT_TRUE(plate->gatesOpen());
    EXPECT_LT(leaf->angle(), -60) << "the gates still open the right way";
}

TEST_F(WeightTest, TheGaugeShowsTheLoad) {
    Transform* fill = root->transform().Find("WeightTile/Gauge/Fill");
    ASSERT_NE(fill, nullptr);
    // The fill's x scale at a load of 100; Piere's 50 should give 0.9.
    const float full = 1.8f;
    StepOn(P);
    EXPECT_NEAR(fill->localScale().x, full * 0.5f, 1e-3f);
    StepOn(N | P | L);
    EXPECT_NEAR(fill->localScale().x, full, 1e-3f);
}

struct PanCase {
    const char* name;
    int first;
    int second;
    // Settles both expectations, since one pan ends at 0.2 and the other at 1.5.
    bool firstDown;
};

class ScaleTest : public MechanismTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(ScaleTest, TheHeavierSideGoesDown) {
    const PanCase& c = GetParam();
    GameObject* root = Spawn("WeightingScale");
    LayFloor();
    auto* scale = In<WeightingScale>(root);
    auto* first = In<ScalePan>(root, "FirstPan");
    auto* second = In<ScalePan>(root, "SecondPan");
    ASSERT_TRUE(scale && first && second);
    // The first hero on a pan stands at x -0.45 and the next at +0.45. Both pans are loaded before
    // time runs, so neither side gets a head start.
    auto put = [&](int who, ScalePan* pan) {
        const Vec3 c0 = pan->transform().position() + Vec3{0, 0.1f, 0};
        float dx = -0.45f;
        for (Hero* h :
             {static_cast<Hero*>(nora), static_cast<Hero*>(piere), static_cast<Hero*>(lamlin)}) {
            const int bit = h == nora ? N : h == piere ? P : L;
            if (!(who & bit)) continue;
            Place(h, c0 + Vec3{dx, 0, 0});
            dx += 0.9f;
        }
    };
    put(c.first, first);
    put(c.second, second);
    engine->StepSeconds(3.0);
    const float up = 1.5f, down = 0.2f;
    EXPECT_NEAR(first->transform().position().y, c.firstDown ? down : up, 1e-3f);
    EXPECT_NEAR(second->transform().position().y, c.firstDown ? up : down, 1e-3f);
    for (Hero* h :
         {static_cast<Hero*>(nora), static_cast<Hero*>(piere), static_cast<Hero*>(lamlin)}) {
        Transform* parent = h->transform().parent();
        // A hero whose parent is neither pan is skipped.
        if (parent == &first->transform() || parent == &second->transform()) {
            EXPECT_NEAR(h->transform().position().y, parent->position().y, 0.1f)
                << h->name() << " rides its pan";
        }
    }
}

// With equal loads the first pan is expected down: 50 against 25 + 25 either way round, and 25
// against 25.
INSTANTIATE_TEST_SUITE_P(
    Pairings, ScaleTest,
    ::testing::Values(PanCase{"PiereAgainstNoraAndLamlinBalances", P, N | L, true},
                      PanCase{"NoraAndLamlinAgainstPiereBalances", N | L, P, true},
                      PanCase{"PiereAgainstNora", P, N, true},
                      PanCase{"NoraAgainstPiere", N, P, false},
                      PanCase{"NoraAgainstLamlinBalances", N, L, true},
                      PanCase{"EmptyFirstPanRises", 0, L, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Laid into flat ground, the plate sinks below the floor the heroes stand on;
// they must stay weighed while they stand over it.
TEST_F(MechanismTest, TheWeightGateOnFlatGroundStaysOpenUnderAllThree) {
    // Built on MechanismTest directly, because WeightTest's set-up would already have laid its own
    // floor.
    GameObject* root = Spawn("WeightGate");
    LayFloor({}, 24, 0);
    auto* plate = In<TileButtonOpenDoor>(root, "WeightTile");
    ASSERT_NE(plate, nullptr);
    // Read once, with the plate still at rest, so the later heroes arrive at the original height
    // and not at the sunken one.
    const Vec3 c = plate->transform().position() + Vec3{0, 0.05f, 0};
    // One after another: the later ones step onto a plate already sunk below the floor.
    Place(nora, c + Vec3{-0.6f, 0, -0.5f});
    engine->StepSeconds(1.5);
    Place(piere, c + Vec3{0.6f, 0, -0.5f});
    engine->StepSeconds(1.5);
    EXPECT_FLOAT_EQ(plate->massOnTile, 75);
    Place(lamlin, c + Vec3{0, 0, 0.55f});
    engine->StepSeconds(0.5);
    ASSERT_TRUE(plate->gatesOpen());
    float lowest = plate->massOnTile;
    int shuts = 0;
    // Sampled after each single step, so a dip lasting one step is caught; a single check at the
    // end would miss it.
    for (int i = 0; i < 5 * 60; ++i) {
        engine->Step();
        lowest = std::min(lowest, plate->massOnTile);
        shuts += !plate->gatesOpen();
    }
    EXPECT_FLOAT_EQ(lowest, 100) << "the load never drops while the three stand still";
    EXPECT_EQ(shuts, 0);
    EXPECT_NEAR(plate->transform().position().y, TileButtonOpenDoor::kPressed, 1e-3f);
    EXPECT_LT(In<HingeJoint>(root, "Gate/LeafLeft")->angle(), -60) << "the gate swung open";

    Park(piere);
    engine->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(plate->massOnTile, 50) << "one leaving still counts";
    EXPECT_FALSE(plate->gatesOpen());
}

TEST_F(MechanismTest, AWeightTileLaidHigherSinksTheSameDistances) {
    GameObject* root = Spawn("WeightGate", {0, 0.97f, 0});
    auto* plate = In<TileButtonOpenDoor>(root, "WeightTile");
    ASSERT_NE(plate, nullptr);
    const float rest = plate->transform().position().y;
    Place(piere, plate->transform().position() + Vec3{0, 0.05f, 0});
    engine->StepSeconds(2.5);
    EXPECT_FLOAT_EQ(plate->massOnTile, 50);
    // The travel is the difference of two constants added to the measured rest height, so the
    // spawn height of 0.97 cancels out.
    EXPECT_NEAR(plate->transform().position().y,
                rest + TileButtonOpenDoor::kHalfPressed - TileButtonOpenDoor::kRaised, 1e-3f);
    Park(piere);
    engine->StepSeconds(2.5);
    EXPECT_NEAR(plate->transform().position().y, rest, 1e-3f) << "back where it was laid";
}

}  // namespace
}  // namespace vm::test
