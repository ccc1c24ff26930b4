/*
 * Checks how the following camera is held inside a level's borders, which field of view a screen
 * shape gets, and how the camera and the minimap behave in a running level. The first two are
 * static functions fed from value tables, so they need no engine. The level tests open a scene
 * through the panel fixture, press its buttons, step the engine and read the camera and the clock
 * between steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/panel_level_fixture.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "ui/canvas_scaler.h"
#include "ui/following_camera.h"

namespace vm::test {
namespace {

// The level is part of the input because the borders differ: x = -30 stops at -28.7 in level 2 but
// at -22.46 in level 5. The row {70, 5, 200} moves both x and z at once while y stays.
struct BorderCase {
    int level;
    Vec3 in;
    Vec3 out;
};

class CameraBorderTest : public ::testing::TestWithParam<BorderCase> {};

TEST_P(CameraBorderTest, TheCameraStaysInsideTheLevel) {
    const BorderCase c = GetParam();
    const Vec3 out = FollowingCamera::ApplyBorders(c.in, c.level);
    EXPECT_FLOAT_EQ(out.x, c.out.x);
    EXPECT_FLOAT_EQ(out.y, c.out.y);
    EXPECT_FLOAT_EQ(out.z, c.out.z);
}

INSTANTIATE_TEST_SUITE_P(Borders, CameraBorderTest,
                         ::testing::Values(BorderCase{5, {-30, 11.7f, 0}, {-22.46f, 11.7f, 0}},
                                           BorderCase{2, {-25, 5, 0}, {-25, 5, 0}},
                                           BorderCase{2, {-30, 5, 0}, {-28.7f, 5, 0}},
                                           BorderCase{5, {70, 5, 200}, {59.85f, 5, 107.95f}},
                                           BorderCase{5, {0, 5, -9}, {0, 5, -7.1f}},
                                           BorderCase{5, {0, 5, 80}, {0, 5, 80}},
                                           BorderCase{1, {0, 5, 80}, {0, 5, 66.09f}},
                                           BorderCase{2, {0, 5, 200}, {0, 5, 66.09f}},
                                           BorderCase{3, {10, 5, 66.5f}, {10, 5, 66.5f}}),
                         [](const ::testing::TestParamInfo<BorderCase>& info) {
                             // gtest takes only letters, digits and underscores in a test name, so
                             // the sign becomes a letter and the fraction is cut off: -30 gives
                             // m30 and 66.5 gives 66.
                             auto metres = [](float v) {
                                 const int whole = static_cast<int>(v);
                                 return (whole < 0 ? "m" : "") + std::to_string(std::abs(whole));
                             };
                             // Names must differ within the suite. y is left out, so a new case
                             // that shares its level and its whole x and z with another would
                             // clash.
                             return "Level" + std::to_string(info.param.level) + "_x" +
                                    metres(info.param.in.x) + "_z" + metres(info.param.in.z);
                         });

// An empty fov means that no field of view is given for that aspect. The table has gaps: 1.5 gives
// 68 and 1.6 gives 64, yet 1.55 between them gives nothing.
struct FovCase {
    float aspect;
    std::optional<float> fov;
};

class FieldOfViewTest : public ::testing::TestWithParam<FovCase> {};

TEST_P(FieldOfViewTest, TheScreenShapePicksTheFieldOfView) {
    EXPECT_EQ(CanvasScaler::FieldOfViewFor(GetParam().aspect), GetParam().fov) << GetParam().aspect;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FieldOfViewTest,
    ::testing::Values(FovCase{1.2f, 70}, FovCase{1.5f, 68}, FovCase{1.6f, 64}, FovCase{1.655f, 65},
                      FovCase{1.7f, 64}, FovCase{1.78f, 64}, FovCase{2.0f, 60},
                      FovCase{1.55f, std::nullopt}, FovCase{1.34f, std::nullopt},
                      FovCase{2.2f, std::nullopt}),
    [](const ::testing::TestParamInfo<FovCase>& info) {
        // Thousandths of the aspect: 1.655 → Aspect1_655.
        const int thousandths = static_cast<int>(std::lround(info.param.aspect * 1000));
        std::string fraction = std::to_string(thousandths % 1000);
        // Puts back the leading zeros the number lost, so that 1.055 would not pass for 1.55. The
        // trim below drops trailing zeros but keeps one digit: 2.0 goes from 0 to 000 and back to
        // 0, giving Aspect2_0.
        fraction.insert(0, 3 - fraction.size(), '0');
        while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
        return "Aspect" + std::to_string(thousandths / 1000) + "_" + fraction;
    });

class CameraLevelTest : public PanelLevelTest {
  protected:
    // Reads the static instance anew on each call, so it must not be used before Open has loaded a
    // level.
    FollowingCamera& Follower() const { return *FollowingCamera::Instance; }
};

TEST_F(CameraLevelTest, TheCameraStartsOverNoraAndGlidesToTheNextHero) {
    Open("Level5");
    Hero* nora = HeroNamed(HeroName::AlieonorTheMessenger);
    Hero* piere = HeroNamed(HeroName::PiereTheBlacksmith);
    const Vec3 start = Follower().DesiredPosition(nora->transform().position());
    EXPECT_LT(glm::distance(Follower().transform().position(), start), 0.05f);

    Click("Canvas/Portraits/PierePortrait");
    ASSERT_EQ(Follower().cameraTarget.Get(), &piere->gameObject());
    const Vec3 before = Follower().transform().position();
    const Vec3 desired = Follower().DesiredPosition(piere->transform().position());
    // Called by hand to get exactly one step of the glide: it covers 0.15 of the way left, so from
    // x = 0 towards 10 it would land on 1.5.
    Follower().FixedUpdate();
    const Vec3 after = Follower().transform().position();
    EXPECT_NEAR(after.x, before.x + 0.15f * (desired.x - before.x), 1e-4f);
    EXPECT_GT(glm::distance(after, desired), 0.5f) << "a glide, not a jump";
    engine->StepSeconds(3);
    EXPECT_LT(glm::distance(Follower().transform().position(),
                            Follower().DesiredPosition(piere->transform().position())),
              0.05f);
}

TEST_F(CameraLevelTest, TheMinimapStopsTimeWhileOpen) {
    Open("Level5");
    Click("PanelsCanvas/MinimapButton");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown("MinimapCamera"));
    EXPECT_TRUE(Shown("PanelsCanvas/Minimap"));
    const float clock = GameManager::Instance->totalTime;
    engine->StepFrames(30);
    EXPECT_EQ(GameManager::Instance->totalTime, clock);
    Click("PanelsCanvas/Minimap/Close");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("MinimapCamera"));
    engine->StepFrames(30);
    EXPECT_GT(GameManager::Instance->totalTime, clock);
}

TEST_F(CameraLevelTest, TheFirstLevelsFrameTheMinimapFromAFixedPlace) {
    Open("Level2");
    Click("PanelsCanvas/MinimapButton");
    engine->Step();
    const GameObject* camera = Find("MinimapCamera");
    EXPECT_EQ(camera->transform().position(), Vec3(-0.8f, 121.8f, 44.4f));
    EXPECT_EQ(camera->GetComponent<Camera>()->orthographicSize, 49);
}

}  // namespace
}  // namespace vm::test
