// Bad enemy content is reported with its file and place, and the level plays on;
// and the life bar over each enemy.

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy_arena_fixture.h"
#include "enemies/enemy_life_bar.h"
#include "enemies/snow_goblin.h"
#include "platform/ui/bar_display.h"

namespace vm::test {
namespace {

// Loads enemy content with deliberate faults and checks two things: that the journal names the
// file and the place in it, and that healthy enemies still run afterwards. The last test turns to
// the life bar, which takes the health at the enemy's first frame as its full length and vanishes
// with the killing blow.
class EnemyContentTest : public EnemyArenaTest {
  protected:
    // Both texts must stand in the same line, so a file named in one message and a fault in
    // another do not count as a report.
    bool Logged(const std::string& a, const std::string& b) const {
        for (const std::string& line : engine->journal().logs) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(EnemyContentTest, AnEnemyWithoutSensesOrLegsIsReportedAndStandsStill) {
    Enemy* enemy = Spawn("BrokenOrc", {10, 0.05f, 10});
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(Logged("Prefabs/Enemies/BrokenOrc.json: /components", "an AI"));
    EXPECT_TRUE(Logged("Prefabs/Enemies/BrokenOrc.json: /components", "a NavMeshAgent"));
    Place(piere, {10, 0.05f, 12});
    engine->StepSeconds(1);
    // Flat leaves height out, which is why a y of 0 can be compared with a body at 0.05.
    EXPECT_LT(Flat(enemy->transform().position(), {10, 0, 10}), 0.01f);
    Ref<GameObject> body = &enemy->gameObject();
    enemy->DecreaseHealth(1000);  // it still dies
    engine->StepSeconds(2.1);
    EXPECT_FALSE(body);
}

TEST_F(EnemyContentTest, AControllerNamingAnUnknownBehaviourRefusesItsTemplateAndTheLevelPlaysOn) {
    // Instantiated directly because Spawn expects an object and would fail the test on the null
    // wanted here.
    EXPECT_EQ(Instantiate("Prefabs/Enemies/MisruledOrc", Vec3{10, 0.05f, 10}, Quat{1, 0, 0, 0}),
              nullptr);
    EXPECT_TRUE(Logged("Controllers/EnemyBadBehaviour.json", "/states/0/behaviours/0"));
    Enemy* orc = Spawn("GreenOrc", {12, 0.05f, 10});
    Place(piere, {12, 0.05f, 13});
    EXPECT_TRUE(StepUntilState(orc, "Chase", 1));
}

// Built on the plain level fixture, since the arena's SetUp would open Level90 first and this test
// opens a level of its own.
class BadLevelTest : public FixtureLevelTest {
  protected:
    BadLevelTest() : FixtureLevelTest("enemies") {}
};

TEST_F(BadLevelTest, AnUnknownEnemyInLevelDataIsReportedAndWhatCameBeforeItPlays) {
    Open("Level91");
    bool reported = false;
    for (const std::string& line : engine->journal().logs)
        reported |= line.find("LevelsDataJSON/Level91Data.json") != std::string::npos &&
                    line.find("/enemiesInformation/1") != std::string::npos &&
                    line.find("PurpleDragon") != std::string::npos;
    EXPECT_TRUE(reported);
    const std::vector<Enemy*> enemies = FindObjectsOfType<Enemy>();
    // The entry at index 1 is the bad one; the single enemy here is from index 0, before it.
    ASSERT_EQ(enemies.size(), 1u);
    engine->StepSeconds(0.5);
    EXPECT_GT(enemies[0]->GetComponent<Animator>()->updateCount(), 10);
    EXPECT_LT(enemies[0]->GetComponent<CommonAI>()->GetCurrentDistance(), 1000);
}

TEST_F(EnemyContentTest, TheLifeBarFollowsHealthAgainstItsFirstFrameAndGoesWithTheLastBlow) {
    Enemy* orc = Spawn("GreenOrc", {0, 0.05f, 0});
    auto* bar = FindObjectOfType<EnemyLifeBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent()->gameObject().name(), EnemyLifeBar::kCanvasName);
    orc->DecreaseHealth(30);
    // The orc's 60 health less 30 gives one half, and the bar shows it without another frame.
    EXPECT_FLOAT_EQ(bar->energyBar->progress, 0.5f);

    // A goblin struck before its first frame and then healed shows more than a full bar.
    GameObject* object =
        Instantiate("Prefabs/Enemies/SnowGoblin", Vec3{4, 0.05f, 0}, Quat{1, 0, 0, 0});
    auto* goblin = object->GetComponent<SnowGoblin>();
    goblin->DecreaseHealth(50);
    engine->Step();
    goblin->Heal(Prefab{});
    engine->Step();
    // The orc's bar is also in the scene, so the goblin's is picked by the enemy it points to.
    EnemyLifeBar* goblinBar = nullptr;
    for (EnemyLifeBar* b : FindObjectsOfType<EnemyLifeBar>())
        if (b->enemyScript.Get() == goblin) goblinBar = b;
    ASSERT_NE(goblinBar, nullptr);
    // The blow left 100 at the first frame, which became the full measure; healed to 150, the bar
    // reads 150 / 100 = 1.5.
    EXPECT_FLOAT_EQ(goblinBar->energyBar->progress, 1.5f);

    Ref<GameObject> orcBar = &bar->gameObject();
    orc->DecreaseHealth(1000);
    // One frame is enough for the bar, while the body stays for its death.
    engine->Step();
    EXPECT_FALSE(orcBar);
}

}  // namespace
}  // namespace vm::test
