// The window and screenshots hold only the finished picture: the world is drawn in a
// target of the renderer's own, with its depth, at every preset's size and samples.
// A shape behind another stays hidden, although the far one is drawn after the near.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/storage/platform_info.h"
#include "support/engine_fixture.h"
#include "support/gl_driver_leaks.h"
#include "support/picture_engine.h"

namespace vm::test {
namespace {

class WorldTargetPictureTest : public EngineTest {
  protected:
    void SetUp() override {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        NoteGlDriverOpened();
        EngineTest::SetUp();
        engine->input().screenSize = {kWidth, kHeight};
        Add({0, 0, 0}, 2, {0.1f, 0.8f, 0.1f, 1});    // near and green
        Add({0, 0, 10}, 12, {0.8f, 0.1f, 0.1f, 1});  // far, red and much larger
        GameObject* eye = engine->CreateGameObject("Camera");
        eye->transform().SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->fieldOfView = 45;
    }
    void Add(Vec3 position, float size, Color color) {
        GameObject* o = engine->CreateGameObject("Box");
        o->transform().SetPosition(position);
        o->transform().SetLocalScale({size, size, size});
        auto* m = o->AddComponent<MeshRenderer>();
        m->mesh = PrimitiveType::Box;
        m->material.color = color;
    }
    std::vector<uint8_t> Picture() { return DrawNextFrame(*engine, kWidth, kHeight); }
    /// Green minus red where a world point is drawn.
    int Greenness(const std::vector<uint8_t>& rgba, Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = kHeight - 1 - static_cast<int>(s.y);
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        return p[1] - p[0];
    }
    static constexpr int kWidth = 250, kHeight = 140;  // 0.75 of it is not whole pixels
    Camera* camera = nullptr;
};

TEST_F(WorldTargetPictureTest, EveryPresetKeepsTheFarBoxBehindTheNearOne) {
    auto* render = engine->GetSystem<RenderSystem>();
    const int presets = static_cast<int>(render->qualityPresets().presets().size());
    for (int level = 0; level < presets; ++level) {
        engine->platform().SetQualityLevel(level);
        const std::vector<uint8_t> rgba = Picture();
        ASSERT_EQ(rgba.size(), static_cast<size_t>(kWidth) * kHeight * 4);
        const std::string name = render->quality().name;
        EXPECT_GT(Greenness(rgba, {0, 0, -1}), 40) << name << ": the near box is hidden";
        EXPECT_LT(Greenness(rgba, {4, 3, 4}), -40) << name << ": the far box is missing";
    }
}

TEST_F(WorldTargetPictureTest, AFrameWithNoCameraIsTheSkyAlone) {
    camera->gameObject().SetActive(false);
    const std::vector<uint8_t> rgba = Picture();
    ASSERT_FALSE(rgba.empty());
    const Color sky = engine->GetSystem<RenderSystem>()->settings().skyColor;
    const uint8_t* centre = &rgba[(static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4];
    EXPECT_NEAR(centre[0], sky.r * 255, 2);
    EXPECT_NEAR(centre[1], sky.g * 255, 2);
    EXPECT_NEAR(centre[2], sky.b * 255, 2);
}

}  // namespace
}  // namespace vm::test
