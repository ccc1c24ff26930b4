/*
 * Switches, deactivates and destroys cameras and lights, and checks the lists kept of them after
 * each change. The test steps no frame between a change and its check, so a list refreshed only
 * while rendering would fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// Cameras and lights are listed between frames: one that is switched on or off,
// deactivated, made or destroyed is seen at once.
class KeptListsTest : public EngineTest {};

TEST_F(KeptListsTest, CamerasAndLightsComeAndGo) {
    GameObject* a = engine->CreateGameObject("A");
    Camera* first = a->AddComponent<Camera>();
    GameObject* b = engine->CreateGameObject("B");
    b->SetTag("MainCamera");
    Camera* tagged = b->AddComponent<Camera>();
    Light* sun = b->AddComponent<Light>();
    auto* render = engine->GetSystem<RenderSystem>();
    ASSERT_TRUE(render);
    // The tagged camera wins although the other was made first. When it is off, the untagged one
    // takes its place.
    EXPECT_EQ(Camera::main(), tagged);
    EXPECT_EQ(render->lights(), std::vector<Light*>{sun});

    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);

    b->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_TRUE(render->lights().empty());
    b->SetActive(true);
    EXPECT_EQ(render->lights(), std::vector<Light*>{sun});

    // Destroying the object must take both its camera and its light off the lists, or they would
    // hold dangling pointers.
    engine->DestroyImmediate(b);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{first});
    EXPECT_TRUE(render->lights().empty());
}

}  // namespace
}  // namespace vm::test
