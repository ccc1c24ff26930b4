#include "app/level_check_notice.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

std::unique_ptr<Engine> EngineWith(std::string_view level) {
    EngineOptions options = TestOptions();
    options.assetRoots = {FixtureDir() / "level_check" / level, DefaultAssetRoot()};
    return std::make_unique<Engine>(options);
}

// A level whose data names a template that is not there opens with a notice that
// names the fault, and the half-built level runs on rather than falling over.
TEST(LevelFaultNotice, ABrokenLevelSaysWhatIsWrongAndRunsOn) {
    auto engine = EngineWith("templates");
    const app::LevelFaultNotice notice(*engine);
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
    engine->StepFrames(120);
    EXPECT_NE(notice.fault().find("LevelsDataJSON/Level1Data.json: /heroesInformation/1: no "
                                  "usable template \"Prefabs/Heroes/Alienorr\""),
              std::string::npos)
        << notice.fault();
    GameObject* detail = engine->FindObjectByPath("LevelFaultNotice/Panel/Detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->activeInHierarchy());
    EXPECT_EQ(detail->GetComponent<Text>()->text, notice.fault());
    GameObject* headline = engine->FindObjectByPath("LevelFaultNotice/Panel/Headline");
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->GetComponent<Text>()->text, "This level cannot be played as it stands");
}

// Data that reads well but holds no hero leaves nothing to play with.
TEST(LevelFaultNotice, ALevelWithoutHeroesSaysSo) {
    auto engine = EngineWith("empty");
    const app::LevelFaultNotice notice(*engine);
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
    engine->StepFrames(60);
    EXPECT_EQ(notice.fault(), "LevelsDataJSON/Level1Data.json: the level has no heroes");
    EXPECT_NE(engine->FindObjectByPath("LevelFaultNotice/Panel/Detail"), nullptr);
}

TEST(LevelFaultNotice, ASoundLevelOpensWithoutOne) {
    auto engine = EngineWith("sound");
    const app::LevelFaultNotice notice(*engine);
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Level1"));
    engine->Step();
    EXPECT_EQ(notice.fault(), "");
    EXPECT_EQ(engine->FindObjectByPath("LevelFaultNotice"), nullptr);
}

}  // namespace
}  // namespace vm::test
