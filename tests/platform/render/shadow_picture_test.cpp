// Every quality preset still draws the sun's shadows: a crate on the ground darkens
// the ground beside it on the side away from the sun, and only there. A torch lights
// what it reaches and leaves the rest as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/storage/platform_info.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture_engine.h"

namespace vm::test {
namespace {

// The probe points in these tests follow from this scene. The crate is 2 wide and centred at
// height 1, so it spans x -1 to 1 and its top is at 2. The sun drops at 50 degrees toward -x, so
// the shadow runs 2 / tan(50) = 1.68 past the crate's side, from x = -1 to about -2.68. A point at
// x = -2.2 is therefore in shadow, and x = -6 and x = 3 are in the sun. Moving the crate, the sun
// or the camera means working these points out again.
class ShadowPictureTest : public EngineTest {
  protected:
    void SetUp() override {
        // SDL looks at these variables when its video starts, so they are cleared before the base
        // SetUp, after which the engine is in use. Otherwise the machine's own display settings
        // could decide which driver draws the pictures.
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        EngineTest::SetUp();
        // Brightness uses screen coordinates as pixel indices, which holds only while the screen
        // size equals the size the picture is drawn at.
        engine->input().screenSize = {kWidth, kHeight};
        Add(PrimitiveType::Plane, {0, 0, 0}, {30, 1, 30}, {0.6f, 0.6f, 0.6f, 1});
        crate = Add(PrimitiveType::Box, {0, 1, 0}, {2, 2, 2}, {0.8f, 0.3f, 0.2f, 1});
        GameObject* sun = engine->CreateGameObject("Sun");
        sun->transform().SetEulerAngles({50, -90, 0});  // shining toward -x, from above
        auto* light = sun->AddComponent<Light>();
        light->lightType = LightType::Directional;
        light->shadowStrength = 0.8f;
        GameObject* eye = engine->CreateGameObject("Camera");
        eye->transform().SetPosition({0, 14, -8});
        eye->transform().SetEulerAngles({60, 0, 0});
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 45;
    }
    MeshRenderer* Add(PrimitiveType type, Vec3 position, Vec3 scale, Color color) {
        GameObject* o = engine->CreateGameObject("Shape");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        auto* m = o->AddComponent<MeshRenderer>();
        m->mesh = type;
        m->material.color = color;
        return m;
    }
    /// One more frame, drawn.
    std::vector<uint8_t> Picture() { return DrawNextFrame(*engine, kWidth, kHeight); }
    // Adds red, green and blue at the pixel a world point projects to, giving 0 to 765. Screen y
    // counts up from the bottom and picture rows count down from the top, hence the flip: screen
    // point (160, 90) is row 89 and starts at byte (89 * 320 + 160) * 4 = 114560. The point must
    // project inside the picture, and nothing may stand between it and the camera, or another
    // surface's colour is read.
    int Brightness(const std::vector<uint8_t>& rgba, Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        return p[0] + p[1] + p[2];
    }
    static constexpr int kWidth = 320, kHeight = 180;
    Camera* camera = nullptr;
    MeshRenderer* crate = nullptr;
};

TEST_F(ShadowPictureTest, EveryPresetShadesTheGroundBehindTheCrate) {
    auto* render = engine->GetSystem<RenderSystem>();
    const int presets = static_cast<int>(render->qualityPresets().presets().size());
    for (int level = 0; level < presets; ++level) {
        engine->platform().SetQualityLevel(level);
        // One frame is stepped after the level changes, before the picture is asked for.
        engine->StepFrames(1);
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(render->RenderToPixels(kWidth, kHeight, rgba, &error)) << error;
        const std::string name = render->quality().name;
        const int shaded = Brightness(rgba, {-2.2f, 0, 0});
        const int lit = Brightness(rgba, {3, 0, 0});
        const int farLit = Brightness(rgba, {-6, 0, 0});
        // In whole numbers this asks for shaded below 70% of lit: with lit at 400, 279 passes and
        // 280 fails. The comparison is strict, so an all-black picture fails too.
        EXPECT_LT(shaded * 10, lit * 7) << name << ": the crate's shadow is missing";
        EXPECT_NEAR(farLit, lit, 30) << name << ": beyond the shadow the ground is lit again";
    }
}

TEST_F(ShadowPictureTest, AShadowFollowsItsCasterOnceItHasStoodStill) {
    struct Case {
        const char* what;
        void (*change)(MeshRenderer& crate);
        bool shadowMoved;
    };
    const Case cases[] = {
        {"moved six metres",
         [](MeshRenderer& c) {
             c.transform().SetPosition({0, 1, 6});
         },
         true},
        {"switched off", [](MeshRenderer& c) { c.gameObject().SetActive(false); }, false},
    };
    // The new probe is the old one shifted by 6 in z, the same shift the first case gives the
    // crate.
    const Vec3 oldShadow{-2.2f, 0, 0}, newShadow{-2.2f, 0, 6}, lit{3, 0, 0};
    for (const Case& c : cases) {
        // The cases share one scene, so the crate is switched on and put back before each. Without
        // this the second case would start with the crate where the first left it.
        crate->gameObject().SetActive(true);
        crate->transform().SetPosition({0, 1, 0});
        // Long enough for the standing crate to be drawn only into the kept map.
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 40; ++i) rgba = Picture();
        // The old shadow has to be there first, or finding it gone later would prove nothing.
        ASSERT_LT(Brightness(rgba, oldShadow) * 10, Brightness(rgba, lit) * 7) << c.what;
        c.change(*crate);
        // Just changed, then standing still again long enough to be kept once more.
        for (const int frames : {1, 40}) {
            // The frames add up: the first check comes 1 frame after the change and the second 41
            // frames after it.
            for (int i = 0; i < frames; ++i) rgba = Picture();
            EXPECT_NEAR(Brightness(rgba, oldShadow), Brightness(rgba, lit), 30)
                << c.what << ", " << frames << " frames on: the old shadow is gone";
            if (c.shadowMoved) {
                EXPECT_LT(Brightness(rgba, newShadow) * 10, Brightness(rgba, lit) * 7)
                    << c.what << ", " << frames << " frames on: the shadow is at its new place";
            }
        }
    }
}

TEST_F(ShadowPictureTest, ACasterThatNeverStopsLeavesNoShadowBehind) {
    // It moves every frame, so it is drawn over the kept map of the standing crate.
    MeshRenderer* runner = Add(PrimitiveType::Box, {5, 1, -4}, {2, 2, 2}, {0.2f, 0.3f, 0.8f, 1});
    const Vec3 places[] = {{5, 1, -4}, {5, 1, 4}};
    // The runner spans x 4 to 6, so its shadow reaches from x = 4 to about 2.32, and 2.8 lies
    // inside it at either z.
    const Vec3 spots[] = {{2.8f, 0, -4}, {2.8f, 0, 4}};
    const Vec3 lit{-6, 0, 0}, crateShadow{-2.2f, 0, 0};
    std::vector<uint8_t> rgba;
    // Frames 36 to 40 are checked, so the runner is seen at both places.
    for (int frame = 0; frame < 41; ++frame) {
        const int at = frame % 2;
        runner->transform().SetPosition(places[at]);
        rgba = Picture();
        if (frame < 36) continue;  // the crate has long joined the kept map
        EXPECT_LT(Brightness(rgba, spots[at]) * 10, Brightness(rgba, lit) * 7)
            << "frame " << frame << ": the runner's shadow is where it stands";
        // The other place is where the runner stood one frame earlier. Had it been drawn into the
        // kept map, its shadow would still darken this spot.
        EXPECT_NEAR(Brightness(rgba, spots[1 - at]), Brightness(rgba, lit), 30)
            << "frame " << frame << ": and gone from where it stood";
        EXPECT_LT(Brightness(rgba, crateShadow) * 10, Brightness(rgba, lit) * 7)
            << "frame " << frame << ": the crate's kept shadow stays";
    }
}

TEST_F(ShadowPictureTest, GroundPastTheShadowsReachIsLitUnderALongCaster) {
    // A bar far longer than the sun's box: its shadow runs along the ground from near
    // the eye to the far edge of the view, while shadows reach only part of the way.
    auto* render = engine->GetSystem<RenderSystem>();
    // The settings in force are copied and one field changed, because SetSettings with a fresh
    // RenderSettings would replace the other fields as well.
    RenderSettings near = render->settings();
    near.shadowDistance = 10;
    render->SetSettings(near);
    Add(PrimitiveType::Box, {0, 3, 0}, {0.8f, 0.3f, 60}, {0.5f, 0.5f, 0.5f, 1});
    // The bar's centre is 3 above the ground and the sun drops at 50 degrees, so the middle of its
    // shadow lies 3 / tan(50) = 2.52 toward -x. Both shadow probes sit on that line.
    const float strip = -3 / std::tan(glm::radians(50.0f));
    const Vec3 nearShadow{strip, 0, -4}, farStrip{strip, 0, 9}, farLit{4, 0, 9};
    for (int level = 0; level < static_cast<int>(render->qualityPresets().presets().size());
         ++level) {
        engine->platform().SetQualityLevel(level);
        const std::vector<uint8_t> rgba = Picture();
        const std::string name = render->quality().name;
        EXPECT_LT(Brightness(rgba, nearShadow) * 10, Brightness(rgba, farLit) * 7)
            << name << ": near the eye the bar shades the ground";
        EXPECT_NEAR(Brightness(rgba, farStrip), Brightness(rgba, farLit), 30)
            << name << ": past the shadows' reach the ground under it is lit";
    }
}

TEST_F(ShadowPictureTest, ATorchLightsWhatItReachesAndNothingElse) {
    // A small post inside the torch's reach and one far outside it, both off the crate.
    Add(PrimitiveType::Box, {4, 0.5f, 2}, {0.6f, 1, 0.6f}, {0.5f, 0.5f, 0.5f, 1});
    Add(PrimitiveType::Box, {-5, 0.5f, 3}, {0.6f, 1, 0.6f}, {0.5f, 0.5f, 0.5f, 1});
    GameObject* torch = engine->CreateGameObject("Torch");
    // With a range of 3, the torch is about 1.1 from the near post's probe and 1.8 from the near
    // ground's. The far post's probe is about 9.2 away and the far ground's about 11.3.
    torch->transform().SetPosition({4, 1.5f, 1});
    auto* light = torch->AddComponent<Light>();
    light->lightType = LightType::Point;
    light->color = {1, 0.5f, 0.1f, 1};
    light->intensity = 3;
    light->range = 3;
    const std::vector<uint8_t> lit = Picture();
    torch->SetActive(false);
    // The two pictures differ only in the torch, so a change at a probe is its light and not the
    // sun's.
    const std::vector<uint8_t> dark = Picture();
    EXPECT_GT(Brightness(lit, {4, 1, 2}), Brightness(dark, {4, 1, 2}) + 60)
        << "the post beside the torch takes its light";
    EXPECT_GT(Brightness(lit, {3, 0, 1}), Brightness(dark, {3, 0, 1}) + 60)
        << "and so does the ground under it";
    EXPECT_NEAR(Brightness(lit, {-5, 1, 3}), Brightness(dark, {-5, 1, 3}), 6)
        << "the far post does not";
    EXPECT_NEAR(Brightness(lit, {-6, 0, -4}), Brightness(dark, {-6, 0, -4}), 6)
        << "nor the far ground";
}

TEST_F(ShadowPictureTest, ADissolvingCrateShowsTheGroundThroughIt) {
    auto* render = engine->GetSystem<RenderSystem>();
    // Counts the samples on the crate's top, at height 2, that look red. The steps give 16 or 17
    // samples a side, depending on float rounding, so 256 to 289 in all, and the solid crate must
    // show more than 250. The grey ground has equal channels and adds nothing. The check inside is
    // EXPECT because a fatal assertion cannot return from a function that gives back an int.
    auto redOnCrate = [&] {
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(render->RenderToPixels(kWidth, kHeight, rgba, &error)) << error;
        int red = 0;
        for (float x = -0.8f; x <= 0.8f; x += 0.1f) {
            for (float z = -0.8f; z <= 0.8f; z += 0.1f) {
                const Vec3 s = camera->WorldToScreenPoint({x, 2, z});
                const int px = static_cast<int>(s.x), py = kHeight - 1 - static_cast<int>(s.y);
                const uint8_t* p = &rgba[(static_cast<size_t>(py) * kWidth + px) * 4];
                red += p[0] > p[1] + 60;
            }
        }
        return red;
    };
    engine->StepFrames(1);
    const int solid = redOnCrate();
    crate->material.SetFloat("_Dissolve", 0.5f);
    const int dissolving = redOnCrate();
    EXPECT_GT(solid, 250) << "the crate's top is red";
    // This asks for fewer than 80% of the solid count: from 289, at most 231 may still be red.
    EXPECT_LT(dissolving * 10, solid * 8) << "half dissolved, the ground shows through";
    EXPECT_GT(dissolving, 0) << "and some of the crate is left";
}

}  // namespace
}  // namespace vm::test
