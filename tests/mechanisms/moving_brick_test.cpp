// Heavy blocks through the real heroes: each hero walks into a block, Piere's
// push moves it, and it freezes again or falls once he lets go.

#include <gtest/gtest.h>

#include <string>

#include "enemies/summoning/summoning_stone.h"
#include "mechanism_fixture.h"
#include "mechanisms/moving_brick.h"
#include "platform/audio/audio_source.h"

namespace vm::test {
namespace {

// Shared set-up for the block tests. In the pushing tests the block starts at the origin and is
// pushed along +x, so its x coordinate is also the distance it was moved.
class MovingBrickTest : public MechanismTest {
  protected:
    /// A block at `at` on the floor, and the hero set 0.2 m short of its -x face.
    MovingBrick* BlockBefore(Hero* hero, Vec3 at, const char* templateName = "HeavyBlock",
                             std::vector<Hole> gaps = {}) {
        GameObject* root = Spawn(templateName, at);
        LayFloor(std::move(gaps));
        auto* brick = root->GetComponent<MovingBrick>();
        // The offset follows the template's own collider, so pieces of different width are met at
        // the same gap. A heavy block's far face stands at 0.8, so half is 0.8 and the hero's
        // centre goes to x -0.8 - 0.65 = -1.45. The collider must sit on the root itself.
        const float half = root->GetComponent<BoxCollider>()->size.x / 2;
        Place(hero, at + Vec3{-half - 0.65f, 0.05f, 0});
        engine->StepSeconds(0.3);
        return brick;
    }
    float X(const MovingBrick* brick) const { return brick->transform().position().x; }
};

struct PushCase {
    const char* name;
    // An index, not a pointer: the case table is built when the tests are registered, before a
    // fixture and its heroes exist.
    int hero;  // 0 Nora, 1 Piere, 2 Lamlin
    const char* templateName;
    bool moves;
};

class PushTest : public MovingBrickTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, OnlyPiereShiftsAHeavyPiece) {
    const PushCase& c = GetParam();
    Hero* const heroes[] = {nora, piere, lamlin};
    Hero* hero = heroes[c.hero];
    MovingBrick* brick = BlockBefore(hero, {0, 0, 0}, c.templateName);
    ASSERT_NE(brick, nullptr);
    EXPECT_FALSE(brick->loose()) << "frozen until Piere leans on it";
    Walk(hero, {1, 0}, 2.5);
    // The two outcomes lie far apart: over 1 m of travel for a moved piece, at most 0.1 mm for one
    // that stays, so even a slow creep fails the second kind.
    if (c.moves) {
        EXPECT_GT(X(brick), 1.0f) << "Piere's push carried it along";
    } else {
        EXPECT_NEAR(X(brick), 0, 1e-4f) << "it did not budge";
        EXPECT_FALSE(brick->loose());
        EXPECT_LT(hero->transform().position().x, 0) << "the hero was stopped by it";
    }
    EXPECT_NEAR(brick->transform().position().y, 0, 0.01f) << "it stays on its floor";
}

INSTANTIATE_TEST_SUITE_P(Heroes, PushTest,
                         ::testing::Values(PushCase{"PiereBlock", 1, "HeavyBlock", true},
                                           PushCase{"NoraBlock", 0, "HeavyBlock", false},
                                           PushCase{"LamlinBlock", 2, "HeavyBlock", false},
                                           PushCase{"PiereColumn", 1, "PushColumn", true},
                                           PushCase{"NoraColumn", 0, "PushColumn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovingBrickTest, PushedAlongItsFloorItFreezesWhenPiereLetsGo) {
    MovingBrick* brick = BlockBefore(piere, {0, 0, 0});
    Walk(piere, {1, 0}, 1.5);
    Park(piere);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(brick->loose());
    EXPECT_FALSE(brick->dropped());
    // Read after the half second in which the block comes to rest; any slide still left would
    // count against the 0.1 mm allowed below.
    const Vec3 left = brick->transform().position();
    // Somebody else walking into it later moves nothing.
    Place(nora, left + Vec3{-1.45f, 0.05f, 0});
    Walk(nora, {1, 0}, 2.0);
    EXPECT_NEAR(glm::distance(brick->transform().position(), left), 0, 1e-4f);
}

TEST_F(MovingBrickTest, PushedOffALedgeItFallsAndStaysLoose) {
    // A bottomless gap from x 1.5 on: the block's far face starts at 0.8.
    MovingBrick* brick = BlockBefore(piere, {0, 0, 0}, "HeavyBlock", {{1.5f, 6, -3, 3}});
    // The far face passes the edge after 0.7 m and the centre after 1.5 m, so the walk has to
    // carry the block beyond that second mark before it can drop.
    Walk(piere, {1, 0}, 2.5);
    Park(piere);
    engine->StepSeconds(1.0);
    EXPECT_TRUE(brick->dropped());
    EXPECT_TRUE(brick->loose()) << "off its floor it stays under physics";
    EXPECT_LT(brick->transform().position().y, -1.0f) << "it fell into the gap";
}

TEST_F(MovingBrickTest, ScrapesOnlyWhileItSlides) {
    MovingBrick* brick = BlockBefore(piere, {0, 0, 0});
    auto* scrape = brick->GetComponent<AudioSource>();
    ASSERT_NE(scrape, nullptr);
    EXPECT_FALSE(scrape->isPlaying());
    // The result is dropped: the call just marks where the count further down begins.
    Sounds();
    // The walker is added by hand because the sound has to be checked while the push is still
    // going on; setting its direction to zero ends the push later.
    auto* walker = piere->gameObject().AddComponent<MechanismWalker>();
    walker->direction = {1, 0};
    engine->StepSeconds(1.5);
    EXPECT_TRUE(scrape->isPlaying()) << "while Piere pushes";
    EXPECT_EQ(Count(Sounds(), "brickScrape"), 1) << "one long scrape, not restarted every frame";
    walker->direction = {0, 0};
    Park(piere);
    engine->StepSeconds(0.5);
    EXPECT_FALSE(scrape->isPlaying());
}

TEST_F(MovingBrickTest, AColumnPushedOntoAPortalClosesIt) {
    GameObject* portal =
        Instantiate("Prefabs/Enemies/Summoning/SummoningStone", {4, 0, 0}, Quat{1, 0, 0, 0});
    ASSERT_NE(portal, nullptr);
    auto* stone = portal->GetComponent<SummoningStone>();
    MovingBrick* column = BlockBefore(piere, {0, 0, 0}, "PushColumn");
    EXPECT_FALSE(stone->IsBlocked());
    auto* walker = piere->gameObject().AddComponent<MechanismWalker>();
    walker->direction = {1, 0};
    // Stepping stops on distance, not time, so the column is let go close to the portal's x of 4
    // whatever Piere's speed. The cap of 300 steps, 5 s at 60 a second, ends the loop if the
    // column gets stuck.
    for (int i = 0; i < 300 && X(column) < 3.9f; ++i) engine->Step();
    walker->direction = {0, 0};
    Park(piere);
    engine->StepSeconds(0.5);
    ASSERT_FALSE(column->loose()) << "it froze where Piere left it";
    EXPECT_NEAR(X(column), 4, 0.5f);
    EXPECT_TRUE(stone->IsBlocked()) << "the column stands on the portal";
    EXPECT_FALSE(portal->transform().Find("GlowingTube")->gameObject().activeSelf());
}

TEST_F(MovingBrickTest, AnUnsetRestHeightIsWhereTheBlockStands) {
    GameObject* root = Spawn("HeavyBlock", {3, 1.25f, 3});
    // The test runs no step between spawning and reading, so topY must already hold the spawn
    // height by then.
    EXPECT_FLOAT_EQ(root->GetComponent<MovingBrick>()->topY, 1.25f);
}

}  // namespace
}  // namespace vm::test
