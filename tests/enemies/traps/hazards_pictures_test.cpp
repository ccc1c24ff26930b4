// The hazards showcase as a player would see it: every trap in a row and a
// shooter, thrower and caster of each kind behind them. The picture is kept in
// build/screens/ for people to look at; the check is that every trap shows the
// red of the deadly surfaces, so a player reads each one as dangerous.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screenshot.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture.h"

namespace vm::test {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080;
/// Half the side of the square around a trap where its red is looked for.
constexpr int kReach = 100;

bool IsDeadlyRed(const uint8_t* p) {
    return p[0] > 120 && p[0] > 2 * p[1] && p[0] > 2 * p[2];
}

TEST(HazardsPicturesTest, EveryTrapShowsTheRedOfTheDeadlySurfaces) {
    unsetenv("DISPLAY");  // pictures never need a display server
    unsetenv("SDL_VIDEODRIVER");
    NoteGlDriverOpened();
    auto engine = std::make_unique<Engine>(TestOptions());
    engine->input().screenSize = {kWidth, kHeight};
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Hazards"));
    engine->StepSeconds(1.5);
    const fs::path file = fs::path(VASSENMOOR_SCREENS_DIR) / "hazards.png";
    fs::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(CaptureScreenshot(*engine, file, &error)) << error;
    const Picture shown = ReadPng(file);
    ASSERT_EQ(shown.width, kWidth);

    GameObject* row = engine->FindObjectByPath("Traps");
    ASSERT_NE(row, nullptr);
    const Camera& camera = *Camera::main();
    int traps = 0;
    for (Transform* trap : row->transform().children()) {
        ++traps;
        const Vec3 s = camera.WorldToScreenPoint(trap->position() + Vec3{0, 0.5f, 0});
        const int cx = static_cast<int>(s.x), cy = kHeight - 1 - static_cast<int>(s.y);
        int red = 0;
        for (int y = std::max(cy - kReach, 0); y < std::min(cy + kReach, kHeight); ++y)
            for (int x = std::max(cx - kReach, 0); x < std::min(cx + kReach, kWidth); ++x)
                red += IsDeadlyRed(shown.At(x, y));
        EXPECT_GT(red, 40) << trap->gameObject().name();
    }
    EXPECT_EQ(traps, 8);
}

}  // namespace
}  // namespace vm::test
