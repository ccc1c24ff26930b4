// Every quality preset still draws the sun's shadows: a crate on the ground darkens
// the ground beside it on the side away from the sun, and only there.

#include <gtest/gtest.h>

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

namespace vm::test {
namespace {

class ShadowPictureTest : public EngineTest {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        EngineTest::SetUp();
        engine->input().screenSize = {kWidth, kHeight};
        Add(PrimitiveType::Plane, {0, 0, 0}, {30, 1, 30}, {0.6f, 0.6f, 0.6f, 1});
        Add(PrimitiveType::Box, {0, 1, 0}, {2, 2, 2}, {0.8f, 0.3f, 0.2f, 1});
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
    void Add(PrimitiveType type, Vec3 position, Vec3 scale, Color color) {
        GameObject* o = engine->CreateGameObject("Shape");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale(scale);
        auto* m = o->AddComponent<MeshRenderer>();
        m->mesh = type;
        m->material.color = color;
    }
    int Brightness(const std::vector<uint8_t>& rgba, Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        return p[0] + p[1] + p[2];
    }
    static constexpr int kWidth = 320, kHeight = 180;
    Camera* camera = nullptr;
};

TEST_F(ShadowPictureTest, EveryPresetShadesTheGroundBehindTheCrate) {
    auto* render = engine->GetSystem<RenderSystem>();
    const int presets = static_cast<int>(render->qualityPresets().presets().size());
    for (int level = 0; level < presets; ++level) {
        engine->platform().SetQualityLevel(level);
        engine->StepFrames(1);
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(render->RenderToPixels(kWidth, kHeight, rgba, &error)) << error;
        const std::string name = render->quality().name;
        const int shaded = Brightness(rgba, {-2.2f, 0, 0});
        const int lit = Brightness(rgba, {3, 0, 0});
        const int farLit = Brightness(rgba, {-6, 0, 0});
        EXPECT_LT(shaded * 10, lit * 7) << name << ": the crate's shadow is missing";
        EXPECT_NEAR(farLit, lit, 30) << name << ": beyond the shadow the ground is lit again";
    }
}

}  // namespace
}  // namespace vm::test
