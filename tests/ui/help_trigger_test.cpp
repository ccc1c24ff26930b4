/*
 * Checks the helps that open when an object of the scene is destroyed. Every test starts in a
 * scene with a potion, a shrine and the help screens but no open help, then removes something or
 * leaves, steps a frame so the change takes effect, and looks at the help manager and the time
 * scale.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/preferences.h"
#include "support/engine_fixture.h"
#include "ui/help_manager.h"
#include "ui/help_trigger.h"

namespace vm::test {
namespace {

class HelpTriggerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineOptions options = TestOptions();
        options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "help");
        engine = std::make_unique<Engine>(options);
        ASSERT_TRUE(engine->scenes().LoadSceneNow("HelpTriggers"));
        engine->Step();
        ASSERT_NE(HelpManager::Instance, nullptr);
        ASSERT_FALSE(HelpManager::Instance->IsOpen()) << "this scene opens no help by itself";
    }
    void TearDown() override { engine.reset(); }
    std::unique_ptr<Engine> engine;
};

TEST_F(HelpTriggerTest, AnObjectThatGoesAwayExplainsItself) {
    struct Case {
        const char* object;
        HelpType type;
    };
    for (const Case& c : {Case{"Potion", HelpType::Ghost}, Case{"Shrine", HelpType::Cannon}}) {
        GameObject* object = engine->FindObjectByPath(c.object);
        ASSERT_NE(object, nullptr) << c.object;
        EXPECT_EQ(object->GetComponent<HelpTrigger>()->type, c.type) << "configured from the scene";
        Destroy(object);
        EXPECT_FALSE(HelpManager::Instance->IsOpen())
            << "destruction waits for the end of the frame";
        engine->Step();
        EXPECT_TRUE(HelpManager::Instance->IsOpen()) << c.object;
        EXPECT_EQ(HelpManager::Instance->currentHelpType, c.type);
        EXPECT_EQ(Time::timeScale(), 0);
        // Needed before the next object, because the check after Destroy expects no help to be
        // open yet.
        HelpManager::Instance->CloseHelpPanel();
    }
}

TEST_F(HelpTriggerTest, ASwitchedOffHelpStaysQuietWhenItsObjectGoes) {
    // 1 means switched off, under the help's own name. It is set after the scene has loaded, so
    // the choice must count at the time the object goes.
    PlayerPrefs::SetInt("Ghost", 1);
    Destroy(engine->FindObjectByPath("Potion"));
    engine->Step();
    EXPECT_FALSE(HelpManager::Instance->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HelpTriggerTest, LeavingTheSceneShowsNoHelpAndKeepsTimeRunning) {
    // The potion is built before the help screens, so it goes first on the way out.
    ASSERT_TRUE(engine->scenes().LoadSceneNow("HelpQuiet"));
    engine->Step();
    // The new scene has no help manager, so a help opened on the way out would leave time stopped
    // with no panel to close.
    EXPECT_EQ(HelpManager::Instance, nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(HelpTriggerTest, WithoutHelpScreensAGoneObjectIsJustGone) {
    Destroy(engine->FindObjectByPath("HelpCanvas"));
    engine->Step();
    // The static pointer is null once the screens are gone, and the shrine's trigger must cope
    // with that.
    EXPECT_EQ(HelpManager::Instance, nullptr);
    Destroy(engine->FindObjectByPath("Shrine"));
    engine->Step();
    EXPECT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace vm::test
