#include "app/overview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/level_check.h"
#include "app/walkthrough.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/screenshot.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"
#include "ui/help_manager.h"

namespace vm::test {
namespace {

using Json = nlohmann::json;

class OverviewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pictures must never depend on a display server.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
    }
    static std::filesystem::path Screens() { return VASSENMOOR_SCREENS_DIR; }
};

// Which hero's colour a pixel shows: the one channel well above the other two.
int Dominant(const uint8_t* px) {
    for (int c = 0; c < 3; ++c) {
        if (px[c] > px[(c + 1) % 3] + 50 && px[c] > px[(c + 2) % 3] + 50) return c;
    }
    return -1;
}

const uint8_t* PixelOf(const Picture& pic, const app::OverviewPicture& o, float x, float z) {
    const float u = (x - o.minCorner.x) / (o.maxCorner.x - o.minCorner.x);
    const float v = (o.maxCorner.y - z) / (o.maxCorner.y - o.minCorner.y);
    return pic.At(std::clamp(static_cast<int>(u * pic.width), 0, pic.width - 1),
                  std::clamp(static_cast<int>(v * pic.height), 0, pic.height - 1));
}

std::vector<std::string> ShippedLevels() {
    return app::ListLevels(Resources({DefaultAssetRoot()}));
}

TEST(OverviewLevels, TheGameShipsLevels) {
    EXPECT_FALSE(ShippedLevels().empty());
}

// Every level leaves its overview, with its walkthrough's route when it has one, and
// the view a player gets on opening it, in the screens folder. One test a level, so
// that each has the whole time limit to itself under the sanitizers.
class LevelOverviewTest : public OverviewTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelOverviewTest, LeavesItsOverviewAndOpeningView) {
    const std::string& level = GetParam();
    {
        Engine engine(TestOptions());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(level));
        engine.Step();
        std::string error;
        std::optional<app::Walkthrough> route;
        const auto walkthrough = engine.resources().Locate(Concat("Walkthroughs/", level));
        if (walkthrough.error.empty()) route = app::ReadWalkthrough(walkthrough.file, error);
        const auto file = Screens() / Concat("overview_", level, ".png");
        app::OverviewPicture o;
        ASSERT_TRUE(app::WriteOverview(engine, file, route ? &*route : nullptr, o, &error))
            << error;
        const Picture pic = ReadPng(file);
        ASSERT_EQ(pic.width, o.width);
        EXPECT_GT(pic.DistinctColours(), 50u) << "a real picture of the level";
        // Each mark lands where its object stands, and a hero's in the hero's colour.
        const std::pair<const char*, int> heroes[] = {
            {"NoraMark", 1}, {"PiereMark", 0}, {"LamlinMark", 2}};
        for (const app::OverviewMark& m : o.marks) {
            EXPECT_TRUE(m.pixel.x >= 0 && m.pixel.x < o.width && m.pixel.y >= 0 &&
                        m.pixel.y < o.height)
                << m.kind << " outside the picture";
            for (const auto& [kind, channel] : heroes) {
                if (m.kind != kind) continue;
                const uint8_t* px =
                    pic.At(static_cast<int>(m.pixel.x), static_cast<int>(m.pixel.y));
                EXPECT_EQ(Dominant(px), channel) << kind;
            }
        }

        Engine opening(TestOptions());
        ASSERT_TRUE(opening.scenes().LoadSceneNow(level));
        opening.StepFrames(20);
        // The first help would cover the level the player is about to see.
        if (HelpManager::Instance && HelpManager::Instance->IsOpen())
            HelpManager::Instance->CloseHelpPanel();
        opening.StepFrames(20);
        const auto view = Screens() / Concat("opening_", level, ".png");
        ASSERT_TRUE(CaptureScreenshot(opening, view, &error)) << error;
        EXPECT_GT(ReadPng(view).DistinctColours(), 50u);
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelOverviewTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The route runs from the hero's start through each walk in the hero's colour.
TEST_F(OverviewTest, TheRouteFollowsTheWalksInItsHerosColour) {
    auto picture = [](bool withRoute, app::OverviewPicture& o) {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(),
                                  FixtureDir() / "level_check" / "sound");
        Engine engine(options);
        EXPECT_TRUE(engine.scenes().LoadSceneNow("Level1"));
        engine.Step();
        std::string error;
        auto w = app::ParseWalkthrough(Json::parse(R"({"scene": "Level1", "steps": [
            {"close_help": true}, {"walk_to": [6, 10]}, {"walk_to": [0, 20]}]})"),
                                       error);
        const auto file = std::filesystem::temp_directory_path() /
                          (withRoute ? "vm-overview-route.png" : "vm-overview-bare.png");
        EXPECT_TRUE(app::WriteOverview(engine, file, withRoute ? &*w : nullptr, o, &error))
            << error;
        return ReadPng(file);
    };
    app::OverviewPicture routed, bare;
    const Picture withRoute = picture(true, routed), without = picture(false, bare);
    ASSERT_EQ(routed.route.size(), 2u);
    EXPECT_FLOAT_EQ(routed.route[1].z, 20);
    EXPECT_TRUE(bare.route.empty());
    // Halfway along each walk the route shows Nora's green, far from the grass below.
    const float halfway[][2] = {{3, 5}, {3, 15}};
    for (const auto& [x, z] : halfway) {
        const uint8_t* line = PixelOf(withRoute, routed, x, z);
        const uint8_t* grass = PixelOf(without, bare, x, z);
        EXPECT_EQ(Dominant(line), 1) << x << ", " << z;
        EXPECT_GT(std::abs(line[0] - grass[0]) + std::abs(line[1] - grass[1]) +
                      std::abs(line[2] - grass[2]),
                  60)
            << x << ", " << z;
    }
}

}  // namespace
}  // namespace vm::test
