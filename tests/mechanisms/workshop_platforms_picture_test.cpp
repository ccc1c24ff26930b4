// The Workshop's platforms, heavy blocks, fluids and ice as a player would see
// them from above: each piece drawn, wholly in view and really on the picture,
// and each fluid in the colour that tells it apart (water blue, swamp green, lava
// glowing orange). The camera is moved over this part of the Workshop, which lies
// beyond the main rows; the picture is kept in build/screens/.

#include <functional>
#include <string>
#include <vector>

#include "mechanisms/workshop_fixture.h"
#include "platform/core/transform.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

class WorkshopPlatformsTest : public WorkshopTest {
  protected:
    void SetUp() override {
        WorkshopTest::SetUp();
        Transform& eye = Camera::main()->transform();
        eye.SetPosition({-4, 26, 70});
        eye.SetEulerAngles({48, 0, 0});
        // The names of the main rows stand where the main camera sees them.
        for (const char* labels : {"Labels", "KeysLabels"}) {
            if (GameObject* canvas = engine->FindObjectByPath(labels)) canvas->SetActive(false);
        }
        if (GameObject* names = engine->FindObjectByPath("PlatformsLabels")) names->SetActive(true);
        engine->Step();
    }
    /// The mean colour over the middle half of a piece's screen box.
    static Vec3 MeanColour(const Picture& p, const ScreenRect& r) {
        Vec3 sum{0};
        int n = 0;
        for (int y = r.y0 + r.height() / 4; y < r.y1 - r.height() / 4; ++y) {
            for (int x = r.x0 + r.width() / 4; x < r.x1 - r.width() / 4; ++x) {
                const uint8_t* c = p.At(x, y);
                sum += Vec3{c[0], c[1], c[2]};
                ++n;
            }
        }
        return n ? sum / static_cast<float>(n) : sum;
    }
};

TEST_F(WorkshopPlatformsTest, EveryPieceIsInViewOnARealPicture) {
    const Picture shown = Shoot(fs::path(VASSENMOOR_SCREENS_DIR) / "workshop_platforms.png");
    ASSERT_EQ(shown.width, kWorkshopWidth);
    // A blank or one-colour frame holds a handful of colours at most.
    EXPECT_GT(shown.DistinctColours(), 100u);
    ExpectEveryPieceOnThePicture("PlatformsPieces", 13u, shown,
                                 "vassenmoor-workshop-platforms-empty.png");
}

struct LookCase {
    const char* fluid;
    std::function<bool(Vec3)> reads;
    const char* as;
};

class FluidLookTest : public WorkshopPlatformsTest,
                      public ::testing::WithParamInterface<LookCase> {};

TEST_P(FluidLookTest, EachFluidReadsAtAGlance) {
    const Picture shown = Shoot(fs::temp_directory_path() / "vassenmoor-workshop-fluids.png");
    GameObject* fluid =
        engine->FindObjectByPath(std::string("PlatformsPieces/") + GetParam().fluid);
    ASSERT_NE(fluid, nullptr);
    const Vec3 c = MeanColour(
        shown,
        ScreenRectOf(
            {fluid->transform().Find("Surface")->gameObject().GetComponent<MeshRenderer>()}));
    EXPECT_TRUE(GetParam().reads(c)) << GetParam().fluid << " should read as " << GetParam().as
                                     << ", mean colour " << c.x << " " << c.y << " " << c.z;
}

INSTANTIATE_TEST_SUITE_P(
    Fluids, FluidLookTest,
    ::testing::Values(LookCase{"River", [](Vec3 c) { return c.z > c.x + 40 && c.z > c.y; }, "blue"},
                      LookCase{"Swamp",
                               [](Vec3 c) { return c.y > c.x && c.y > c.z + 20 && c.y < 150; },
                               "murky green"},
                      LookCase{"Lava",
                               [](Vec3 c) { return c.x > 200 && c.x > c.y + 60 && c.y > c.z; },
                               "glowing orange"}),
    [](const auto& info) { return std::string(info.param.fluid); });

}  // namespace
}  // namespace vm::test
