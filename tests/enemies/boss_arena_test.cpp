// The boss arena scene played through the automation protocol, as a script
// would: the heroes light both of the arena's lightnings and the boss is
// stunned, the wizard burns it while it bobs, the arena's kill switch ends it,
// and the level's win panel opens 1.5 s after it has sunk, with no exit point.

#include <gtest/gtest.h>

#include <string>

#include "app/automation.h"
#include "core/game_manager.h"
#include "core/option_panel_controller.h"
#include "enemies/boss.h"
#include "platform/anim/animator.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

using Json = nlohmann::json;

class BossArenaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(TestOptions());
        automation = std::make_unique<app::Automation>(*engine);
        Ok({{"cmd", "load"}, {"scene", "BossArena"}});
    }
    Json Ok(const Json& command) {
        Json reply = automation->Handle(command);
        EXPECT_TRUE(reply.value("ok", false)) << command.dump() << " -> " << reply.dump();
        return reply;
    }
    void Step(double seconds) { Ok({{"cmd", "step"}, {"seconds", seconds}}); }
    Json Get(const char* path, const char* component, const char* field) {
        return Ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}, {"field", field}})["value"];
    }
    void Set(const char* path, const char* component, const char* field, const Json& value) {
        Json command{{"cmd", "set"}, {"path", path}, {"field", field}, {"value", value}};
        if (component) command["component"] = component;
        Ok(command);
    }
    void Press(const char* key) {
        Ok({{"cmd", "key"}, {"key", key}, {"action", "down"}});
        Ok({{"cmd", "step"}, {"frames", 2}});
        Ok({{"cmd", "key"}, {"key", key}, {"action", "up"}});
        Ok({{"cmd", "step"}, {"frames", 2}});
    }
    std::string BossState() const {
        const GameObject* boss = engine->FindObjectByPath("Boss");
        return boss ? std::string(boss->GetComponent<Animator>()->currentStateName()) : "";
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<app::Automation> automation;
};

TEST_F(BossArenaTest, AScriptedFightStunsBurnsAndEndsTheBossAndReachesTheWinPanel) {
    Step(1);
    EXPECT_NE(BossState(), "Stunned");
    Set("Arena/LeftPillar/Lightning", nullptr, "active", true);
    Set("Arena/RightPillar/Lightning", nullptr, "active", true);
    Step(0.5);
    ASSERT_EQ(BossState(), "Stunned");

    // Lamlin charges a fireball and, with a tap on the boss, burns it as it bobs.
    for (const char* key : {"3", "k"}) Press(key);
    const float before = Get("Boss", "Boss", "health").get<float>();
    Ok({{"cmd", "tap_world"}, {"position", {{"x", 0}, {"y", 2}, {"z", 12}}}});
    Step(3);
    EXPECT_LT(Get("Boss", "Boss", "health").get<float>(), before);

    Set("Boss", "Boss", "die", true);
    Step(0.2);
    EXPECT_TRUE(engine->FindObjectByPath("Boss")->GetComponent<Boss>()->IsDead());
    Step(5);
    ASSERT_EQ(GameManager::Instance->state, GameState::Win);
    const OptionPanelController* panels = OptionPanelController::Instance;
    ASSERT_NE(panels, nullptr);
    EXPECT_TRUE(panels->winRepresentation->activeInHierarchy());
}

}  // namespace
}  // namespace vm::test
