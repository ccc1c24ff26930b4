// Snowmen through the real loop: the straight walk and the turn about, and the
// alarm that wakes every snowman of the level when one is touched on the alarm
// layer or hit by a fireball.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_arena_fixture.h"
#include "enemies/snowman_ai.h"
#include "enemies/snowmans_controller.h"
#include "platform/physics/box_collider.h"

namespace vm::test {
namespace {

// Follows snowmen along their beat and through the shared alarm. A controller is added to the
// level during set-up, and the alarm tests line up three snowmen 10 units apart, disturb one of
// them and count how many react. Reactions are read from each snowman's AI and animator state,
// from its mark object and from the engine's sound journal. The last test repeats the collision on
// an ordinary layer to show that contact alone is not enough.
class SnowmanTest : public EnemyArenaTest {
  protected:
    void SetUp() override {
        EnemyArenaTest::SetUp();
        CreateGameObject("Snowmen")->AddComponent<SnowmansController>();
    }
    /// Three snowmen far apart, walking away from the heroes.
    void ThreeSnowmen() {
        // The list is appended to, so this is meant to be called once per test. Index 0 is the one
        // at x = -10, and the middle one stands at x = 0.
        for (float x : {-10.0f, 0.0f, 10.0f}) snowmen.push_back(Spawn("Snowman", {x, 0.05f, -5}));
        engine->Step();
    }
    int Alarmed() const {
        int n = 0;
        for (Enemy* s : snowmen) n += s->GetComponent<SnowmanAI>()->IsAlarmed();
        return n;
    }
    int AlarmCries() const {
        int n = 0;
        // The journal is counted from its beginning, so cries from any moment of the test are
        // included, repeated ones too.
        for (const auto& sound : engine->journal().sounds) n += sound.clip == "snowmanAlarm";
        return n;
    }
    std::vector<Enemy*> snowmen;
};

TEST_F(SnowmanTest, ItWalksStraightAtWalkingSpeedTurnsAboutAtAWallAndWalksBack) {
    // The arena's wall stands across z = 20.
    Enemy* snowman = Spawn("Snowman", {1, 0.05f, 12});
    ASSERT_EQ(StateOf(snowman), "WalkOut");
    const Vec3 start = snowman->transform().position();
    engine->StepSeconds(2);
    const Vec3 walked = snowman->transform().position() - start;
    // Two seconds at a walking speed of 0.75 make 1.5 units, and the way back is checked against
    // the same figure.
    EXPECT_NEAR(walked.z, 0.75f * 2, 0.1f);
    EXPECT_NEAR(walked.x, 0, 1e-3f);

    // The wall is 8 units from the start, nearly 11 seconds of walking at 0.75. The 2 seconds
    // already walked and the limit of 12 leave enough room for that.
    ASSERT_TRUE(StepUntilState(snowman, "TurnBack", 12));
    EXPECT_GT(snowman->transform().position().z, 17);
    ASSERT_TRUE(StepUntilState(snowman, "WalkBack", 3));
    // A dot product above 0.9999 allows less than one degree of error, so the turn must end facing
    // almost exactly back along the path.
    EXPECT_GT(glm::dot(snowman->transform().forward(), Vec3{0, 0, -1}), 0.9999f);
    const float turnedAt = snowman->transform().position().z;
    engine->StepSeconds(2);
    EXPECT_NEAR(snowman->transform().position().z, turnedAt - 1.5f, 0.1f);
}

class SnowmanAlarmTest : public SnowmanTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SnowmanAlarmTest, OneTouchedOrHitWakesThemAllAtOnceEachWithItsMarkAndCry) {
    ThreeSnowmen();
    for (Enemy* s : snowmen)
        EXPECT_FALSE(s->transform().Find("AlarmMark")->gameObject().activeSelf());
    const std::string way = GetParam();
    if (way == "Fireball") {
        // Only the snowman at x = -10 is told of the hit. The other two stand 10 and 20 units away
        // and must learn of it through the alarm.
        snowmen[0]->GetComponent<SnowmanAI>()->AttackedByWizard();
    } else {
        // Something on the alarm layer runs into the middle snowman.
        GameObject* ball = CreateGameObject("Snowball");
        ball->SetLayer(SnowmanAI::kAlarmLayer);
        ball->transform().SetPosition({0, 1, -7});
        ball->AddComponent<BoxCollider>()->size = Vec3{0.5f};
        auto* body = ball->AddComponent<Rigidbody>();
        // Without gravity the ball keeps its height of 1 and meets the snowman, whose centre line
        // is 2 units ahead, within about a third of a second at speed 6.
        body->useGravity = false;
        body->SetVelocity({0, 0, 6});
    }
    engine->StepFrames(30);
    EXPECT_EQ(Alarmed(), 3);
    EXPECT_EQ(AlarmCries(), 3) << "each cries once";
    for (Enemy* s : snowmen) {
        EXPECT_TRUE(s->transform().Find("AlarmMark")->gameObject().activeSelf());
        // Both walking states, WalkOut and WalkBack, begin with this word, so a match at position
        // 0 would mean that the snowman is still on its beat.
        EXPECT_NE(StateOf(s).find("Walk"), 0u) << "it left its walk";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SnowmanAlarmTest, ::testing::Values("AlarmLayer", "Fireball"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(SnowmanTest, AContactOnAnotherLayerWakesNoOne) {
    ThreeSnowmen();
    GameObject* crate = CreateGameObject("Crate");
    crate->transform().SetPosition({0, 1, -7});
    crate->AddComponent<BoxCollider>()->size = Vec3{0.5f};
    // Same size, start and speed as the ball that raises the alarm, but the crate is left on its
    // default layer.
    crate->AddComponent<Rigidbody>()->SetVelocity({0, 0, 6});
    engine->StepFrames(30);
    EXPECT_EQ(Alarmed(), 0);
}

}  // namespace
}  // namespace vm::test
