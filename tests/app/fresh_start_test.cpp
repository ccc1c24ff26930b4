// A fresh install played the way a person does: logo, intro, title, map, the first
// level won by the walkthrough bot, and back on the map with the level's record.

#include <gtest/gtest.h>

#include <string>

#include "app/walkthrough.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"
#include "progress/menu_flow_fixture.h"
#include "progress/path_point.h"

namespace vm::test {
namespace {

TEST_F(MenuFlowTest, AFreshStartPlaysTheFirstLevelAndComesBackToTheMap) {
    Open("LogoScene");
    ASSERT_TRUE(WaitForScene("IntroScene"));
    Click("Canvas/Skip");
    ASSERT_TRUE(WaitForScene("MainScene"));
    Click("Canvas/PlayButton");
    ASSERT_TRUE(WaitForScene("MapScene"));
    EXPECT_EQ(Pref(PrefKeys::Gears), 5);

    // The map's help comes first; then the pawn stands at level 1, ready to go.
    Click("HelpCanvas/HelpPanel/Window/CloseButton");
    Click("MapCanvas/LoadLevelPanel/LoadButton");
    ASSERT_TRUE(WaitForScene("Level1"));

    std::string error;
    const auto walkthrough =
        app::ReadWalkthrough(engine->resources().Locate("Walkthroughs/Level1.json").file, error);
    ASSERT_TRUE(walkthrough) << error;
    const app::WalkthroughResult run = app::PlayWalkthrough(*engine, *walkthrough, 180);
    ASSERT_EQ(run.outcome, "win") << run.reason;
    EXPECT_EQ(Pref(PrefKeys::CompletedLevel), 1);

    Click("PanelsCanvas/Panels/OptionPanel/WinRepresentation/Map");
    ASSERT_TRUE(WaitForScene("MapScene"));
    const PathPoint* first = Find("Platforms/Level1")->GetComponent<PathPoint>();
    const PathPoint* second = Find("Platforms/Level2")->GetComponent<PathPoint>();
    const Transform* star = first->transform().Find("Stars/Star0");
    ASSERT_NE(star, nullptr);
    EXPECT_NE(star->gameObject().GetComponent<MeshRenderer>()->material.color,
              first->blockedMaterial.color)
        << "the completed level shows its first star";
    EXPECT_FALSE(second->isBlocked);
    EXPECT_FALSE(second->isUnlockable);
    EXPECT_TRUE(Find("Platforms/Level3")->GetComponent<PathPoint>()->isUnlockable);
}

}  // namespace
}  // namespace vm::test
