// The automation `state` report lists every enemy of the level: who it is, its
// health and place, whom it attends to and what its conduct is doing.

#include <gtest/gtest.h>

#include "app/automation.h"
#include "enemies/enemy_arena_fixture.h"

namespace vm::test {
namespace {

using Json = nlohmann::json;

// Asks for the report in process, through the same command handler that automation uses, and finds
// entries by the enemy's creation order, since the order of the list is not relied on.
class EnemyStateReportTest : public EnemyArenaTest {
  protected:
    // The reply is returned by value, a snapshot of that moment: later steps do not change it, and
    // a fresh call is needed to see them. A reply without the list gives an empty array.
    Json Enemies() {
        app::Automation automation(*engine);
        const Json reply = automation.Handle({{"cmd", "state"}});
        EXPECT_TRUE(reply.value("ok", false)) << reply.dump();
        return reply.value("enemies", Json::array());
    }
    // The result points into the array passed in, so that array must outlive it. A temporary will
    // do only when the entry is read within the same expression. Null means the enemy is not
    // listed.
    static const Json* Entry(const Json& enemies, const Enemy& enemy) {
        for (const Json& e : enemies) {
            if (e["id"] == enemy.gameObject().creationOrder()) return &e;
        }
        return nullptr;
    }
};

TEST_F(EnemyStateReportTest, ListsEachEnemyWithItsKindHealthPlaceTargetAndState) {
    Enemy* orc = Spawn("GreenOrc", {0, 0.05f, 0});
    Enemy* far = Spawn("SimpleSpider", {30, 0.05f, 30});
    const Json fresh = Enemies();
    ASSERT_EQ(fresh.size(), 2u);
    const Json* spider = Entry(fresh, *far);
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ((*spider)["kind"], "SimpleSpider");

    Place(piere, {0, 0.05f, 6});
    ASSERT_TRUE(StepUntilState(orc, "Chase", 1));
    // The orc goes from 60 to 55, so the report must show current health and not the starting
    // figure.
    orc->DecreaseHealth(5);
    const Json enemies = Enemies();
    const Json* entry = Entry(enemies, *orc);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)["kind"], "GreenOrc");
    EXPECT_FLOAT_EQ((*entry)["health"].get<float>(), 55);
    const Vec3 p = orc->transform().position();
    EXPECT_FLOAT_EQ((*entry)["position"]["x"].get<float>(), p.x);
    EXPECT_FLOAT_EQ((*entry)["position"]["z"].get<float>(), p.z);
    EXPECT_EQ((*entry)["target"]["name"], "PiereTheBlacksmith");
    EXPECT_EQ((*entry)["target"]["id"], piere->gameObject().creationOrder());
    EXPECT_EQ((*entry)["state"], "Chase");
    EXPECT_EQ((*entry)["isDead"], false);

    // The spider far away has seen nobody.
    EXPECT_EQ((*Entry(enemies, *far))["state"], "Idle");

    orc->Death();
    engine->StepSeconds(0.1);
    EXPECT_EQ((*Entry(Enemies(), *orc))["state"], "Die");
    EXPECT_EQ((*Entry(Enemies(), *orc))["isDead"], true);
    engine->StepSeconds(2);
    EXPECT_NE(Entry(Enemies(), *far), nullptr);
    // The orc's body is gone by now, so its pointer is no longer used: the count of one, together
    // with the spider still listed, shows that it left.
    EXPECT_EQ(Enemies().size(), 1u) << "a removed body leaves the report";
}

TEST_F(EnemyStateReportTest, ATargetThatLeftTheLevelReadsAsNobody) {
    Enemy* orc = Spawn("GreenOrc", {0, 0.05f, 0});
    Place(nora, {0, 0.05f, 4});
    ASSERT_TRUE(StepUntilState(orc, "Chase", 1));
    ASSERT_EQ((*Entry(Enemies(), *orc))["target"]["name"], "AlieonorTheMessenger");
    // The orc is already chasing her, so the report meets a target whose object no longer exists
    // and has to give null, not a stale name.
    Destroy(&nora->gameObject());
    engine->Step();
    EXPECT_TRUE((*Entry(Enemies(), *orc))["target"].is_null());
}

}  // namespace
}  // namespace vm::test
