/*
 * Checks that the arrow pointing to a level's exit keeps up as the exit is switched off, switched
 * on, destroyed and made anew. One test walks a single loaded level through those changes in
 * order, stepping one frame after each and then asking the arrow for its placement.
 */
#include <gtest/gtest.h>

#include "core/exit_point.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_library.h"
#include "platform/storage/preferences.h"
#include "support/engine_fixture.h"
#include "ui/exit_arrow.h"

namespace vm::test {
namespace {

// The arrow keeps the level's exits across frames: an exit that goes away, comes
// back or arrives late must show in the very next frame's arrow.
class ExitArrowTest : public EngineTest {
  protected:
    void OpenLevel1() {
        engine->input().screenSize = {1280, 720};
        // Both helps are marked as switched off before the load; otherwise the first help would
        // open with the level and stop time.
        engine->prefs().SetInt("FirstHelp", 1);
        engine->prefs().SetInt("Energy", 1);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
        engine->StepFrames(60);  // past the fade that opens the level
        arrow = FindObjectOfType<ExitArrow>();
        ASSERT_NE(arrow, nullptr);
        exit = FindObjectOfType<ExitPoint>();
        ASSERT_NE(exit, nullptr);
    }
    ExitArrow* arrow = nullptr;
    ExitPoint* exit = nullptr;
};

TEST_F(ExitArrowTest, FollowsExitsThatGoComeBackOrArriveLate) {
    OpenLevel1();
    // With a single exit, hiding it must hide the arrow; a second one would give it something else
    // to point at.
    ASSERT_EQ(FindObjectsOfType<ExitPoint>().size(), 1u);
    ASSERT_TRUE(arrow->Place().shown) << "the exit is far beyond the opening view";

    GameObject& object = exit->gameObject();
    object.SetActive(false);
    engine->Step();
    EXPECT_FALSE(arrow->Place().shown) << "an exit switched off is not pointed at";
    object.SetActive(true);
    engine->Step();
    EXPECT_TRUE(arrow->Place().shown) << "and is again once switched back on";

    // Read before the destruction, since the new exit is put in the same place.
    const Vec3 at = exit->transform().position();
    Destroy(&object);
    engine->Step();
    EXPECT_FALSE(arrow->Place().shown) << "nor after it was destroyed";

    ASSERT_NE(Instantiate(Prefab{"Prefabs/ExitPoints/ExitPointAlienor"}, at, Quat(1, 0, 0, 0)),
              nullptr);
    engine->Step();
    const ExitArrow::Placement placed = arrow->Place();
    EXPECT_TRUE(placed.shown) << "an exit made after the arrow's first frame";
    EXPECT_GT(placed.direction.y, 0.9f) << "straight ahead, up the screen";
}

}  // namespace
}  // namespace vm::test
