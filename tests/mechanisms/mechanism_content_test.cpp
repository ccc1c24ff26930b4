// Bad mechanism content is reported with the file and the JSON path, and the
// rest of the level still works.

#include <gtest/gtest.h>

#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/question.h"
#include "mechanisms/sliding_tile_door.h"
#include "platform/physics/hinge_joint.h"

namespace vm::test {
namespace {

// Opens a level that mixes broken mechanisms with a sound one, and checks both the reports and the
// pieces that remain. The override of Scene makes the shared SetUp load Level81, so the faults are
// already in the journal when a test body starts. Pieces are then looked up by their path in the
// level, not spawned.
class BrokenLevelTest : public MechanismTest {
  protected:
    std::string Scene() const override { return "Level81"; }
    bool Logged(const std::string& a, const std::string& b) const {
        for (const std::string& line : engine->journal().logs) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(BrokenLevelTest, ReportsEachFaultWithItsFileAndPlace) {
    EXPECT_TRUE(
        Logged("BadTileToNothing.json", "/descendants/Tile/components/0/tileConnectedObject"));
    EXPECT_TRUE(Logged("BadTileToWall.json", "\"PlainWall\" is not one"));
    EXPECT_TRUE(Logged("/fencesRB/0: the hinge of \"Gate/LeafLeft\" (BadHingeGate/Gate/LeafLeft)",
                       "inverted limits"));
    EXPECT_TRUE(Logged("BadQuestion.json", "/components/0/questionColor"));
    EXPECT_TRUE(Logged("BadQuestion.json", "\"Purple\""));
}

TEST_F(BrokenLevelTest, TheRestOfTheLevelStillWorks) {
    GameObject* good = Find("Environment/TileDoor");
    ASSERT_NE(good, nullptr) << "the level built past the broken pieces";
    // Cuts a well under each plate, so that a hero dropped on one can sink with it and press it
    // fully.
    LayFloor();
    auto* tile = In<TileButtonSimple>(good, "Tile");
    auto* door = In<SlidingTileDoor>(good, "Door");
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    engine->StepSeconds(3);
    EXPECT_NEAR(door->transform().position().y, 3.2f, 1e-3f);

    GameObject* nothing = Find("Environment/BadTileToNothing");
    ASSERT_NE(nothing, nullptr);
    Place(nora, In<TileButtonSimple>(nothing, "Tile")->transform().position() + Vec3{0, 0.3f, 0});
    engine->StepSeconds(2.5);
    EXPECT_TRUE(In<TileButtonSimple>(nothing, "Tile")->pressed()) << "it sinks and drives nothing";

    auto* hinge = In<HingeJoint>(Find("Environment/BadHingeGate"), "Gate/LeafLeft");
    // The level gives this hinge inverted limits; ordered ones here show they were swapped and not
    // just reported.
    EXPECT_LE(hinge->limits.min, hinge->limits.max) << "used the right way round";

    auto* purple = Find("Environment/BadQuestion")->GetComponent<Question>();
    Place(lamlin, purple->transform().position() + Vec3{0, 0.05f, 0});
    engine->StepSeconds(0.5);
    EXPECT_FALSE(purple->taken()) << "a mark of an unknown colour answers to no hero";
    // The unknown colour leaves the mark in the level, but with nothing connected to it.
    EXPECT_TRUE(purple->connectedObjects.empty());
}

}  // namespace
}  // namespace vm::test
