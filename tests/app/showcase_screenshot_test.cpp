/*
 * Renders the Showcase scene without a display and checks the saved PNG: its size, its number of
 * shades, the button's colour at the place its rectangle gives, and the renderer's own counters.
 * The fixture clears the display variables before the base fixture's SetUp, then loads the scene
 * and lets it run for 30 frames. The test captures the picture, reads the file back and samples
 * single pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"

namespace vm::test {
namespace {

class ShowcaseScreenshotTest : public EngineTest {
  protected:
    void SetUp() override {
        // Screenshots must never depend on a display server.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        EngineTest::SetUp();
        engine->input().screenSize = {640, 360};
        std::string error;
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Showcase", &error)) << error;
        engine->StepFrames(30);
        file = std::filesystem::temp_directory_path() / "vassenmoor-showcase-test.png";
    }
    std::filesystem::path file;
};

TEST_F(ShowcaseScreenshotTest, WritesARealPictureWithTheButtonWhereItsRectSays) {
    std::string error;
    ASSERT_TRUE(CaptureScreenshot(*engine, file, &error)) << error;
    const Picture pic = ReadPng(file);
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 360);

    std::set<uint32_t> colours;
    // Four bytes make a pixel, so a step of 28 reads every seventh pixel and stays aligned on its
    // red byte.
    for (size_t i = 0; i < pic.rgba.size(); i += 4 * 7) {
        colours.insert(pic.rgba[i] << 16 | pic.rgba[i + 1] << 8 | pic.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 200u) << "a real scene has many shades";

    // The play button is orange; sample inside its rectangle away from the label.
    GameObject* button = engine->FindObjectByPath("Canvas/PlayButton");
    ASSERT_NE(button, nullptr);
    const Rect r = button->GetComponent<RectTransform>()->screenRect();
    // Screen rectangles count y upwards from the bottom and picture rows count downwards from the
    // top, hence the flip: a centre at y 100 in a picture 360 high is row 259. The column lies 6
    // pixels inside the right edge.
    const int x = static_cast<int>(r.max.x - 6),
              y = pic.height - 1 - static_cast<int>(r.center().y);
    const uint8_t* px = pic.At(x, y);
    EXPECT_GT(px[0], 200);
    EXPECT_GT(px[0], px[2] + 100) << "expected the button's orange at " << x << "," << y;
    // Just above it, the world shows through instead.
    const uint8_t* outside = pic.At(x, pic.height - 1 - static_cast<int>(r.max.y + 12));
    EXPECT_FALSE(outside[0] > 200 && outside[0] > outside[2] + 100);

    auto* renderer = engine->GetSystem<RenderSystem>();
    EXPECT_FALSE(renderer->rendererName().empty());
    EXPECT_GT(renderer->stats().drawCalls, 20);
    EXPECT_GT(renderer->stats().triangles, 1000);
}

}  // namespace
}  // namespace vm::test
