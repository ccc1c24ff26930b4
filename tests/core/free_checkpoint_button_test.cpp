// The flag button of the HUD answers a press: the checkpoint label shows and the
// flag keeps the colour of a recorded checkpoint.

#include <gtest/gtest.h>

#include "core/checkpoint_manager.h"
#include "core/free_checkpoint_button.h"
#include "core/panel_level_fixture.h"
#include "platform/ui/image.h"

namespace vm::test {
namespace {

class FreeCheckpointButtonTest : public PanelLevelTest {};

TEST_F(FreeCheckpointButtonTest, APressShowsTheLabelAndMarksTheFlag) {
    Open("Level5");
    const Image* flag = Get<Image>("PanelsCanvas/FreeCheckpointButton/Icon");
    ASSERT_NE(flag, nullptr);
    const Color before = flag->color;
    ASSERT_FALSE(Shown("PanelsCanvas/CheckpointText/Label"));
    Click("PanelsCanvas/FreeCheckpointButton");
    engine->StepFrames(2);
    EXPECT_TRUE(CheckpointManager::Instance->isCheckpointReached);
    EXPECT_TRUE(Shown("PanelsCanvas/CheckpointText/Label"));
    const Color recorded = FindObjectOfType<FreeCheckpointButton>()->recordedColor;
    EXPECT_EQ(flag->color, recorded);
    EXPECT_NE(flag->color, before);
    engine->StepSeconds(3);
    EXPECT_FALSE(Shown("PanelsCanvas/CheckpointText/Label")) << "the label fades";
    EXPECT_EQ(flag->color, recorded) << "the flag keeps saying a checkpoint is held";
}

}  // namespace
}  // namespace vm::test
