// Doors, bridges and lifts raise dust and make their own sound while they move,
// and fall silent with a knock once they arrive.

#include <gtest/gtest.h>

#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/travel_effects.h"
#include "platform/render/particle_system.h"

namespace vm::test {
namespace {

// Sends a hero onto a tile and watches the driven piece's effects at rest, in travel and after
// arrival. The tile moves the piece, and its TravelEffects turns dust and a looping sound on and
// off and plays the knock. Sounds must be read at each stage, so that every count covers that
// stage alone.
struct TravelCase {
    const char* templateName;
    const char* piece;  // the moving object, below the template's root
    const char* moveClip;
    const char* stopClip;
};

class TravelEffectsTest : public MechanismTest, public ::testing::WithParamInterface<TravelCase> {};

const TravelCase kPieces[] = {{"TileDoor", "Door", "stoneGrind", "stoneThud"},
                              {"TileBridge", "Bridge", "bridgeSlide", "bridgeStop"},
                              {"TileLift", "Lift", "bridgeSlide", "bridgeStop"},
                              {"TileGrille", "Frame/Grille", "stoneGrind", "stoneThud"}};

TEST_P(TravelEffectsTest, DustAndSoundWhileItMovesAndAKnockWhenItArrives) {
    GameObject* root = Spawn(GetParam().templateName);
    LayFloor();
    auto* effects = In<TravelEffects>(root, GetParam().piece);
    ASSERT_NE(effects, nullptr);
    auto* dust = effects->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(dust, nullptr);
    // Lets the spawned pieces settle; the sounds of that time are then dropped.
    engine->StepSeconds(0.5);
    Sounds();
    EXPECT_FALSE(effects->moving());
    EXPECT_FALSE(dust->isPlaying()) << "a piece at rest raises no dust";

    auto* tile = In<TileButtonSimple>(root, "Tile");
    Place(piere, tile->transform().position() + Vec3{0, 0.3f, 0});
    // Shorter than the quickest travel, the lift's 1 s, so each piece is still on its way.
    engine->StepSeconds(0.8);
    EXPECT_TRUE(effects->moving());
    EXPECT_TRUE(dust->isPlaying());
    // Kept in a variable because two counts are taken from the same stretch of time.
    auto sounds = Sounds();
    EXPECT_EQ(Count(sounds, GetParam().moveClip), 1) << "one loop for the whole travel";
    EXPECT_EQ(Count(sounds, GetParam().stopClip), 0);

    // Long enough for the slowest piece to arrive and its dust to stop.
    engine->StepSeconds(8);
    EXPECT_FALSE(effects->moving());
    EXPECT_FALSE(dust->isPlaying());
    EXPECT_EQ(Count(Sounds(), GetParam().stopClip), 1);
}

INSTANTIATE_TEST_SUITE_P(Pieces, TravelEffectsTest, ::testing::ValuesIn(kPieces),
                         [](const auto& info) { return std::string(info.param.templateName); });

}  // namespace
}  // namespace vm::test
