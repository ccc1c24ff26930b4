// A level with a shuttle whose ends coincide, a fluid with no volume and one with
// a solid volume: each is reported with its place, and the level still loads and
// plays.

#include <gtest/gtest.h>

#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/bouncing_platform.h"
#include "mechanisms/river_plane.h"
#include "platform/physics/collider.h"

namespace vm::test {
namespace {

class PlatformFluidContentTest : public MechanismTest {
  protected:
    // Names the level these tests run in; the broken pieces looked up by path below are part of
    // its content.
    std::string Scene() const override { return "Level82"; }
    // Both texts must stand in the same log line; a path in one line and the complaint in another
    // do not count.
    bool Logged(const std::string& a, const std::string& b) const {
        for (const std::string& line : engine->journal().logs) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    }
};

struct ReportCase {
    const char* piece;
    const char* says;
};

class ReportTest : public PlatformFluidContentTest,
                   public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, NamesThePieceAndWhatWasExpected) {
    EXPECT_TRUE(Logged(GetParam().piece, GetParam().says)) << GetParam().piece;
}

// Test names may not hold a slash, so the lambda cuts the 12 characters of "Environment/" and
// leaves, for example, BadFluidSolid.
INSTANTIATE_TEST_SUITE_P(
    Pieces, ReportTest,
    ::testing::Values(ReportCase{"Environment/BadShuttleSamePoints", "got the same point"},
                      ReportCase{"Environment/BadFluidNoCollider", "expected a trigger collider"},
                      ReportCase{"Environment/BadFluidSolid", "got a solid one"}),
    [](const auto& info) { return std::string(info.param.piece).substr(12); });

TEST_F(PlatformFluidContentTest, EachBrokenPieceTakesItsSafeReading) {
    auto* shuttle = Get<BouncingPlatform>("Environment/BadShuttleSamePoints");
    ASSERT_NE(shuttle, nullptr) << "the level built past it";
    EXPECT_FALSE(shuttle->shuttles());
    // The position check needs running time: twitching between two equal ends could not show
    // before steps are taken.
    engine->StepSeconds(1);
    EXPECT_NEAR(glm::distance(shuttle->transform().position(), Vec3{5, 0, 5}), 0, 1e-5f)
        << "it stays put instead of twitching";

    auto* dry = Get<RiverPlane>("Environment/BadFluidNoCollider");
    ASSERT_NE(dry, nullptr);
    EXPECT_FALSE(dry->deadly());

    // The two faulty fluids end differently: the one without a collider is harmless, while the
    // solid one stays deadly and has its collider turned into a trigger.
    auto* solid = Get<RiverPlane>("Environment/BadFluidSolid");
    ASSERT_NE(solid, nullptr);
    EXPECT_TRUE(solid->deadly());
    EXPECT_TRUE(solid->GetComponent<Collider>()->isTrigger) << "never a floor to walk on";
}

TEST_F(PlatformFluidContentTest, TheSoundFluidBesideThemStillDrowns) {
    // The hole spans x -4 to 4 and z -14 to -10, and Lamlin starts above its middle, so she meets
    // no floor on the way down.
    LayFloor({{-4, 4, -14, -10}});
    Place(lamlin, {0, 1.5f, -12});
    engine->StepSeconds(1.5);
    EXPECT_TRUE(lamlin->IsDying());
}

}  // namespace
}  // namespace vm::test
