// Progress writes that must not repeat or overflow: the win panel asks for the
// stars on every frame, and a count can stand at the top of an int.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "core/game_manager.h"
#include "platform/storage/preferences.h"
#include "progress/gears_controller.h"
#include "progress/save_file.h"
#include "progress/saved_progress.h"
#include "progress/stars_controller.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

class ProgressLimitsTest : public EngineTest {
  protected:
    GameObject* Managers(int level) {
        GameObject* o = engine->CreateGameObject("Managers");
        o->AddComponent<GameManager>()->level = level;
        return o;
    }
};

// A second call with the same record has nothing new to write: the file, taken
// away in between, stays away.
TEST_F(ProgressLimitsTest, TheStarsAreWrittenOnlyWhenAStarIsNew) {
    StarsController* stars = Managers(3)->AddComponent<StarsController>();
    stars->CheckStars(200);
    const auto file = SaveFilePath("/Strs.json");
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    for (int frame = 0; frame < 30; ++frame) stars->CheckStars(200);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the same win on every frame writes nothing";
    stars->CheckStars(100);
    EXPECT_TRUE(std::filesystem::exists(file)) << "a new star is written";
}

TEST_F(ProgressLimitsTest, AGearAtTheTopOfTheCountKeepsItThere) {
    engine->prefs().SetInt(PrefKeys::Gears, std::numeric_limits<int>::max());
    Managers(2)->AddComponent<GearsController>();
    GearsController::Instance->GearPicked(0);
    EXPECT_EQ(engine->prefs().GetInt(PrefKeys::Gears), std::numeric_limits<int>::max());
    EXPECT_FALSE(GearsController::Instance->GetMultidimensional()[1][0]) << "still taken";
}

}  // namespace
}  // namespace vm::test
