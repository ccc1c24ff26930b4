/*
 * Plays a loaded level with three heroes and checks how input, hero switching and death reach each
 * hero's controller. The tests write the joystick's state or call a hero directly, step the
 * engine, then read the outcome from animator parameters and states, the stored move direction and
 * world positions. The joystick, the active hero and the game manager are shared instances, so a
 * value set by a test stays in force for the following steps until something changes it.
 */
#include <gtest/gtest.h>

#include "heroes/common_hero_ai.h"
#include "heroes/dying_behaviour.h"
#include "heroes/hero_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/transform.h"
#include "ui/direction_joystick_script.h"
#include "ui/first_action_button.h"

namespace vm::test {
namespace {

class HeroControllerTest : public HeroLevelTest {
  protected:
    // The lookups need the loaded level, so they follow Open. A failed assertion here keeps the
    // test body from running, which is why the tests use these pointers without checking them
    // again.
    void SetUp() override {
        HeroLevelTest::SetUp();
        Open("Level2");
        nora = FindHero<AlienorTheMessenger>();
        piere = FindHero<PiereTheBlacksmith>();
        lamlin = FindHero<LambertTheWizard>();
        joystick = DirectionJoystickScript::Instance;
        ASSERT_TRUE(nora && piere && lamlin && joystick);
    }
    void Hold(Vec2 direction) {
        joystick->isJoystickPressed = true;
        joystick->directionVector = direction;
    }
    AlienorTheMessenger* nora = nullptr;
    PiereTheBlacksmith* piere = nullptr;
    LambertTheWizard* lamlin = nullptr;
    DirectionJoystickScript* joystick = nullptr;
};

TEST_F(HeroControllerTest, NoraStartsActiveWhereverSheIsListed) {
    // Piere comes first in this level.
    ASSERT_NE(ActiveHero::Instance, nullptr);
    EXPECT_EQ(ActiveHero::Instance->GetActiveHero(), nora);
    EXPECT_EQ(ActiveHero::Instance->GetActiveHeroName(), HeroName::AlieonorTheMessenger);
    EXPECT_EQ(nora->GetComponent<Animator>()->effectiveUpdateMode(),
              AnimatorUpdateMode::AnimatePhysics);
}

TEST_F(HeroControllerTest, TheJoystickWalksOnlyTheActiveHero) {
    const Vec3 noraStart = nora->transform().position();
    const Vec3 piereStart = piere->transform().position();
    Hold({1, 0});
    // Half a second is about 25 physics steps of 0.15, some 3.75 units, so the bound of 1 below
    // leaves room for the change into the walking state.
    engine->StepSeconds(0.5);
    auto* animator = nora->GetComponent<Animator>();
    EXPECT_EQ(animator->GetInteger("JoystickDirection"), 1);
    EXPECT_TRUE(animator->IsInState("Movement"));
    EXPECT_GT(nora->transform().position().x - noraStart.x, 1.0f);
    EXPECT_NEAR(piere->transform().position().x, piereStart.x, 0.01f);
    EXPECT_EQ(piere->GetComponent<Animator>()->GetInteger("JoystickDirection"), -1);

    joystick->isJoystickPressed = false;
    // A few frames let the release reach the animator and change its state. The resting position
    // is read only afterwards, so the last check sees drift alone.
    engine->StepFrames(3);
    EXPECT_EQ(animator->GetInteger("JoystickDirection"), -1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(nora->GetComponent<CommonHeroAI>()->GetMoveDirection(), Vec3{0});
    const float stoodAt = nora->transform().position().x;
    engine->StepSeconds(0.3);
    EXPECT_NEAR(nora->transform().position().x, stoodAt, 0.01f);
}

TEST_F(HeroControllerTest, AHeroLeftWhileWalkingKeepsWalking) {
    Hold({0, 1});
    engine->StepFrames(5);
    // The switch comes before the release, so the release no longer reaches Nora and her last
    // direction stays stored. The stick's {0, 1} is kept as {0, 1, 0} but moves her along world z.
    ActiveHero::Instance->SetActiveHero(piere);
    const float z = nora->transform().position().z;
    joystick->isJoystickPressed = false;
    engine->StepSeconds(0.3);
    EXPECT_EQ(nora->GetComponent<CommonHeroAI>()->GetMoveDirection(), (Vec3{0, 1, 0}));
    EXPECT_GT(nora->transform().position().z, z + 0.5f);
}

TEST_F(HeroControllerTest, DeathTriggersOnlyThatHerosDyingState) {
    nora->DecreaseHealth(1000);
    engine->StepFrames(2);
    auto* animator = nora->GetComponent<Animator>();
    EXPECT_TRUE(animator->IsInState("Dying"));
    EXPECT_FALSE(animator->GetBool("isCheckpointed"));
    EXPECT_TRUE(animator->GetBool("IsOnGround"));
    EXPECT_FALSE(piere->GetComponent<Animator>()->IsInState("Dying"));
    EXPECT_FALSE(lamlin->GetComponent<Animator>()->IsInState("Dying"));
}

TEST_F(HeroControllerTest, TheDyingStateEndsTheLevelTwoSecondsLater) {
    GameManager* gm = GameManager::Instance;
    ASSERT_EQ(gm->state, GameState::Active);
    piere->DecreaseHealth(500);
    // The checks at 1.9 and 2.1 seconds bracket the delay. The state is then put back by hand, so
    // a second handover would show as another Lose.
    engine->StepSeconds(1.9);
    EXPECT_EQ(gm->state, GameState::Active);
    engine->StepSeconds(0.2);
    EXPECT_EQ(gm->state, GameState::Lose);
    // It hands the level over once.
    gm->state = GameState::Active;
    engine->StepSeconds(1);
    EXPECT_EQ(gm->state, GameState::Active);
}

TEST_F(HeroControllerTest, ButtonPressesReachEveryController) {
    int heard = 0;
    auto* button = FindObjectOfType<FirstActionButton>();
    ASSERT_NE(button, nullptr);
    button->firstActionBtnDown.AddListener([&] { ++heard; });
    EXPECT_EQ(button->firstActionBtnDown.listenerCount(), 4u) << "three controllers and this test";
    button->OnDown();
    EXPECT_EQ(heard, 1);
}

TEST_F(HeroControllerTest, TheDurationSettersAreRefused) {
    for (::Hero* hero : std::vector<::Hero*>{nora, piere, lamlin}) {
        auto* ai = hero->GetComponent<CommonHeroAI>();
        EXPECT_THROW(ai->SetFirstActionDuration(1), std::logic_error);
        EXPECT_THROW(ai->SetSecondActionDuration(1), std::logic_error);
    }
}

}  // namespace
}  // namespace vm::test
