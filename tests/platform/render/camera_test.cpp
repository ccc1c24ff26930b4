/*
 * Checks a camera's mapping between world and screen, and which renderers it counts as seen. The
 * mapping tests set a screen size, place a camera and compare points and rays directly, without
 * stepping. The visibility tests change a scene and step the engine, because a renderer's visible
 * state is worked out during a frame. Switching a renderer off is the exception and takes effect
 * at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

class CameraTest : public EngineTest {
  protected:
    Camera* MakeCamera(Vec3 position, Vec3 euler) {
        GameObject* o = engine->CreateGameObject("Camera");
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenPointsAndWorldPointsRoundTrip) {
    // Pixels and aspect ratio both depend on the screen size, so it is set before anything is
    // converted.
    engine->input().screenSize = {1280, 720};
    struct Case {
        CameraProjection projection;
        Vec2 viewportPosition, viewportSize;
        Vec3 world;
    };
    // The last case covers a viewport of 0.3 × 1280 by 0.3 × 720, or 384 × 216 pixels. Both
    // directions must apply its offset and its scale, which the full-screen cases cannot show.
    const Case cases[] = {
        {CameraProjection::Perspective, {0, 0}, {1, 1}, {1.5f, 0.5f, 6}},
        {CameraProjection::Perspective, {0, 0}, {1, 1}, {-4, 2, 20}},
        {CameraProjection::Orthographic, {0, 0}, {1, 1}, {2, -1, 9}},
        {CameraProjection::Perspective,
         {0.7f, 0.7f},
         {0.3f, 0.3f},
         {0.5f, 0.2f, 8}},  // a minimap corner
    };
    Camera* cam = MakeCamera({0, 3, -5}, {15, 10, 0});
    for (const Case& c : cases) {
        // One camera serves all the cases, so each sets all three values and nothing carries over
        // from the case before.
        cam->projection = c.projection;
        cam->viewportPosition = c.viewportPosition;
        cam->viewportSize = c.viewportSize;
        const Vec3 screen = cam->WorldToScreenPoint(c.world);
        const Ray ray = cam->ScreenPointToRay(screen);
        // The point lies on the ray through its own pixel, at the depth reported.
        const Vec3 toPoint = c.world - ray.origin;
        // The distance along the ray is taken out, and what is left of the vector is how far the
        // point lies to the side of it.
        const float along = glm::dot(toPoint, ray.direction);
        EXPECT_LT(glm::length(toPoint - ray.direction * along), 1e-3f);
        // The screen point's z carries the depth, without which a pixel would match a whole line
        // of world points.
        const Vec3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_LT(glm::length(back - c.world), 2e-3f);
    }
}

TEST_F(CameraTest, KnownPixelsOfAStraightAheadCamera) {
    engine->input().screenSize = {800, 600};
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    const Vec3 centre = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 400, 1e-3f);
    EXPECT_NEAR(centre.y, 300, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    // +x is to the right and +y is up on screen, in the left-handed world.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, 400);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, 300);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -3}).z, 0) << "points behind report a negative depth";
    const Ray ray = cam->ScreenPointToRay(Vec2(400, 300));
    EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
    // The top edge of the view is half the field of view up.
    const Ray top = cam->ScreenPointToRay(Vec2(400, 600));
    // The camera looks along +z, so this angle is the ray's elevation. Pixel row 600 is the top
    // because y grows upward, and 30° is half of a 60° field of view.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30, 0.01f);
}

/// Counts its visibility callbacks.
class VisibilityProbe : public Component {
  public:
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

TEST_F(CameraTest, RenderersReportBecomingVisibleAndInvisible) {
    engine->input().screenSize = {800, 600};
    MakeCamera({0, 0, 0}, {0, 0, 0});
    GameObject* box = engine->CreateGameObject("Box");
    box->transform().SetPosition({0, 0, 10});
    auto* probe = box->AddComponent<VisibilityProbe>();
    auto* renderer = box->AddComponent<MeshRenderer>();
    // Three frames in view must give one callback, since only a change of state is reported.
    engine->StepFrames(3);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(probe->visible, 1);
    EXPECT_EQ(probe->invisible, 0);

    box->transform().SetPosition({0, 0, -10});  // behind the camera
    engine->Step();
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->invisible, 1);

    // At depth 10 the view reaches 10 × tan 30° × 800 / 600, about 7.7, to each side, so x = 30 is
    // well outside. The box goes from one unseen place to another and the counts stay put.
    box->transform().SetPosition({30, 0, 10});  // far off to the side
    engine->Step();
    EXPECT_EQ(probe->visible, 1);

    box->transform().SetPosition({0.4f, 0, 10});
    engine->Step();
    EXPECT_EQ(probe->visible, 2);
    renderer->SetEnabled(false);
    // No frame is stepped here: the callback has to come from switching the renderer off.
    EXPECT_EQ(probe->invisible, 2) << "a renderer switched off is no longer seen";
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(CameraTest, CullingMaskAndLayersDecideWhatACameraSees) {
    engine->input().screenSize = {800, 600};
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->cullingMask = LayerMask::Only(5);
    GameObject* box = engine->CreateGameObject("Box");
    box->transform().SetPosition({0, 0, 10});
    auto* renderer = box->AddComponent<MeshRenderer>();
    // The box is straight ahead but not yet on layer 5, so only the mask can hide it.
    engine->Step();
    EXPECT_FALSE(renderer->isVisible());
    box->SetLayer(5);
    engine->Step();
    EXPECT_TRUE(renderer->isVisible());
}

}  // namespace
}  // namespace vm::test
