// The floe chain laid across a gap and laid again on a checkpoint restore, and
// the ice blocks a tile drops into a river, with the real heroes on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/checkpoint_manager.h"
#include "mechanism_fixture.h"
#include "mechanisms/drawning_lilly.h"
#include "mechanisms/fill_gap_script.h"
#include "mechanisms/ice_block.h"

namespace vm::test {
namespace {

// Lays a river in a gap of the floor and checks what bridges it: a chain of floes, or blocks
// dropped from a maker when its tile is pressed. River must be paired with a LayFloor call that
// leaves the same gap open. Places and Sizes read the chain's list, while Named counts live
// objects in the whole scene, so leftovers that no list holds still show up. Restore loads the
// saved checkpoint and gives the chain a moment to be laid again, so a save has to come first.
class IceTest : public MechanismTest {
  protected:
    /// A river across z 2..10 (x −4..4) in a gap of the floor.
    void River() {
        Spawn("River", {0, 0, 6});
        // The unscaled river is 4 m along z. Doubled and centred on z 6, it covers 2 to 10.
        engine->FindObjectByPath("River")->transform().SetLocalScale({1, 1, 2});
    }
    // Empty entries are skipped, so the result can be shorter than the list and its indexes match
    // the list's only while no piece is gone.
    static std::vector<Vec3> Places(const FillGapScript& chain) {
        std::vector<Vec3> out;
        for (const auto& piece : chain.objectsList)
            if (piece) out.push_back(piece->transform().position());
        return out;
    }
    static std::vector<float> Sizes(const FillGapScript& chain) {
        std::vector<float> out;
        for (const auto& piece : chain.objectsList)
            if (piece) out.push_back(piece->transform().localScale().x);
        return out;
    }
    /// Live objects of that name.
    static size_t Named(const std::string& name) {
        size_t n = 0;
        for (Transform* t : FindObjectsOfType<Transform>()) {
            // An object due for destruction can still be found for a while. Leaving it out keeps
            // replaced pieces from being counted next to their successors.
            if (t->gameObject().name() == name && !t->gameObject().isDestroyRequested()) ++n;
        }
        return n;
    }
    void Restore() {
        CheckpointManager::Instance->LoadCheckpointInformation();
        engine->StepSeconds(0.1);
    }
};

TEST_F(IceTest, TheChainRunsStraightAheadEdgeToEdge) {
    River();
    auto* chain = Spawn("FloeChain", {0, 0, 2.5f})->GetComponent<FillGapScript>();
    LayFloor({{-4, 4, 2, 10}});
    const std::vector<Vec3> at = Places(*chain);
    ASSERT_EQ(at.size(), 4u);
    // The list begins after the chain's own floe at z 2.5, so entry 0 lies one spacing further on.
    // With a distance of 0.1 the centres would be at 4.1, 5.7, 7.3 and 8.9.
    for (size_t i = 0; i < at.size(); ++i) {
        // Each piece is 1.5 m across (its own box is 0.375, stretched 4 times).
        const float z = 2.5f + static_cast<float>(i + 1) * (1.5f + chain->distanceBetweeObjects);
        EXPECT_NEAR(at[i].z, z, 1e-3f) << "piece " << i;
        EXPECT_NEAR(at[i].x, 0, 0.3f) << "give or take its drift across";
    }
    // Sizes vary around 4 by up to the offset, yet the spacing above is reckoned from the plain
    // 1.5 m, so a piece's drawn size does not shift its place.
    for (float s : Sizes(*chain)) {
        EXPECT_GE(s, 4 - chain->sizeOffset - 1e-4f);
        EXPECT_LE(s, 4 + chain->sizeOffset + 1e-4f);
    }
}

TEST_F(IceTest, AChainOfNoObjectsIsItsFirstPieceAlone) {
    River();
    auto* chain = Spawn("LoneFloe", {0, 0, 2.5f})->GetComponent<FillGapScript>();
    // The lone floe is the chain's own object, which is neither in the list nor named ChainFloe.
    EXPECT_TRUE(chain->objectsList.empty());
    EXPECT_EQ(Named("ChainFloe"), 0u);
}

TEST_F(IceTest, ARestoreLaysTheChainAgainWhereItWasWithNewSizes) {
    River();
    auto* chain = Spawn("FloeChain", {0, 0, 2.5f})->GetComponent<FillGapScript>();
    LayFloor({{-4, 4, 2, 10}});
    ASSERT_NE(CheckpointManager::Instance.Get(), nullptr);
    CheckpointManager::Instance->SaveCheckpointInformation();
    // Copied before the restore, as the list is filled with other pieces afterwards.
    const std::vector<float> sizes = Sizes(*chain);
    // Lamlin sinks the first piece and the second, which vanishes.
    Ref<GameObject> second(chain->objectsList[0].Get());
    Place(lamlin, chain->objectsList[0]->transform().position() + Vec3{0, 0.1f, 0});
    engine->StepSeconds(3.5);
    ASSERT_FALSE(second) << "the piece Lamlin sank is gone";
    Restore();

    ASSERT_EQ(chain->objectsList.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        GameObject* piece = chain->objectsList[i].Get();
        ASSERT_NE(piece, nullptr);
        const float z = 2.5f + static_cast<float>(i + 1) * (1.5f + chain->distanceBetweeObjects);
        EXPECT_NEAR(piece->transform().position().z, z, 1e-3f) << "laid where it was";
        EXPECT_NEAR(piece->transform().position().y, 0, 1e-4f) << "afloat";
        EXPECT_TRUE(piece->GetComponent<Rigidbody>()->isKinematic);
    }
    // Four fractional sizes would hardly come out the same twice, so any difference shows a new
    // draw.
    EXPECT_NE(Sizes(*chain), sizes) << "drawn again";
    // Only one piece had vanished, so old pieces left behind would push the count above 4.
    EXPECT_EQ(Named("ChainFloe"), 4u) << "the old pieces went";
    // The first floe carries the chain and is put back rather than replaced, so the pointer from
    // before the restore still serves.
    EXPECT_TRUE(chain->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_NEAR(glm::distance(chain->transform().position(), chain->initialPosition), 0, 1e-4f);
}

struct DropCase {
    const char* name;
    int presses;      // separate steps onto the tile
    bool secondHero;  // a second hero joins the first
    int blocks;
};

class IceMakerTest : public IceTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(IceMakerTest, DropsABlockForEachPressOfItsTile) {
    River();
    GameObject* root = Spawn("TileIceMaker", {0, 0, 0});
    LayFloor({{-4, 4, 2, 10}});
    auto* tile = In<TileButtonSimple>(root, "Tile");
    const Vec3 on = tile->transform().position() + Vec3{0, 0.3f, 0};
    // One round is one press: Piere steps on, Nora may join him while he stands there, then both
    // leave. The last two seconds let the tile come up, so the next round counts as a new press.
    for (int i = 0; i < GetParam().presses; ++i) {
        Place(piere, on);
        engine->StepSeconds(0.5);
        if (GetParam().secondHero) Place(nora, on + Vec3{0.4f, 0, 0.4f});
        engine->StepSeconds(1.0);
        Park(piere);
        Park(nora);
        engine->StepSeconds(2.0);
    }
    EXPECT_EQ(static_cast<int>(FindObjectsOfType<IceBlock>().size()), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Presses, IceMakerTest,
                         // A tile tells what it drives of its first hero only, so a second hero
                         // joining drops nothing more; stepping off and on again does.
                         ::testing::Values(DropCase{"OneHero", 1, false, 1},
                                           DropCase{"SecondHeroJoins", 1, true, 1},
                                           DropCase{"StepsOnTwice", 2, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IceTest, ADroppedBlockFloatsAndCarriesAHero) {
    River();
    Spawn("TileIceMaker", {0, 0, 0});
    LayFloor({{-4, 4, 2, 10}});
    auto* maker = engine->FindObjectByPath("TileIceMaker/Maker");
    ASSERT_NE(maker, nullptr);
    auto* tile = In<TileButtonSimple>(engine->FindObjectByPath("TileIceMaker"), "Tile");
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    engine->StepSeconds(0.3);
    ASSERT_EQ(FindObjectsOfType<IceBlock>().size(), 1u);
    IceBlock* block = FindObjectsOfType<IceBlock>()[0];
    // The block exists after 0.3 s but needs this time to come down and settle before its resting
    // place is noted.
    engine->StepSeconds(1.5);
    EXPECT_TRUE(block->afloat());
    EXPECT_TRUE(block->isOnGround) << "it landed";
    EXPECT_EQ(Named("IceImpact"), 1u) << "one splash of ice";
    const Vec3 raft = block->transform().position();
    EXPECT_NEAR(raft.y, -0.2f, 1e-3f);
    Place(lamlin, raft + Vec3{0, 0.6f, 0});
    engine->StepSeconds(2.0);
    EXPECT_FALSE(lamlin->IsDying()) << "Lamlin stands on the ice over the river";
    // The distance covers all three axes, so the block may neither sink under her nor slide away.
    EXPECT_NEAR(glm::distance(block->transform().position(), raft), 0, 1e-3f) << "it holds her";
}

TEST_F(IceTest, ABlockOnTheGroundShattersOnceAndStays) {
    GameObject* root = Spawn("TileIceMaker", {0, 0, 0});
    // There is no river and no gap here, so the same maker drops its block on solid floor. Landing
    // sets isOnGround in both tests; only afloat tells water from ground.
    LayFloor();
    Place(piere, In<TileButtonSimple>(root, "Tile")->transform().position() + Vec3{0, 0.3f, 0});
    engine->StepSeconds(1.2);
    ASSERT_EQ(FindObjectsOfType<IceBlock>().size(), 1u);
    IceBlock* block = FindObjectsOfType<IceBlock>()[0];
    EXPECT_TRUE(block->isOnGround);
    EXPECT_FALSE(block->afloat());
    EXPECT_EQ(Named("IceImpact"), 1u);
    EXPECT_NEAR(block->transform().position().y, 0.5f, 0.02f) << "resting on the floor";
}

}  // namespace
}  // namespace vm::test
