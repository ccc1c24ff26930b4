/*
 * Raycasts at one screen point while a canvas is created, deactivated, disabled and destroyed, to
 * show that the UI's kept list follows each change. The point is taken while the canvas is live
 * and reused after it is gone, so only the canvas's state differs between checks.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/template_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// The UI keeps its list of canvases between frames: one that comes, goes, is
// switched off or destroyed is seen at once.
class CanvasListTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->input().screenSize = {800, 600};
        ui = engine->GetSystem<UiSystem>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use ui
        // without a check.
        ASSERT_TRUE(ui);
    }
    GameObject* AddHud() {
        GameObject* hud = Instantiate(Prefab{"render/Hud"});
        EXPECT_NE(hud, nullptr);
        // Runs a frame with the new canvas before callers ask for its rectangle.
        engine->Step();
        return hud;
    }
    Vec2 FrameCentre(GameObject* hud) {
        GameObject* frame = engine->FindObjectByPath(hud->name() + "/Frame");
        return frame->GetComponent<RectTransform>()->screenRect().center();
    }

    UiSystem* ui = nullptr;
};

TEST_F(CanvasListTest, FollowsCanvasesThatComeAndGo) {
    // Raycasting with no canvas first gives the UI a chance to keep an empty list, which the
    // canvas added next must replace.
    EXPECT_TRUE(ui->RaycastAll({400, 300}).empty());
    GameObject* hud = AddHud();
    const Vec2 p = FrameCentre(hud);
    ASSERT_FALSE(ui->RaycastAll(p).empty()) << "a canvas made after the first frames";

    hud->SetActive(false);
    EXPECT_TRUE(ui->RaycastAll(p).empty()) << "an inactive canvas";
    hud->SetActive(true);
    EXPECT_FALSE(ui->RaycastAll(p).empty()) << "active again";

    hud->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(ui->RaycastAll(p).empty()) << "a disabled canvas";
    // Enabled again so that the empty result after the destroy can't be due to the disabled state.
    hud->GetComponent<Canvas>()->SetEnabled(true);

    engine->Destroy(hud);
    engine->Step();
    EXPECT_TRUE(ui->RaycastAll(p).empty()) << "a destroyed canvas";
}

}  // namespace
}  // namespace vm::test
