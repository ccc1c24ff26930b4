/*
 * Puts debuffs and potions on the heroes of a loaded level and checks what they do to speed,
 * health and status marks, and when those effects end. A debuff goes through the shared
 * DebuffController, which spawns an effect object under the hero; the tests tune that object's
 * fields before the next engine step and then measure the hero over simulated time. Potions are
 * instead placed at a hero's position and picked up by contact. A last check loads whole levels to
 * confirm that the controller is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/actions_fixture.h"
#include "heroes/antidote_poison.h"
#include "heroes/debuff.h"
#include "heroes/freezed_debuff.h"
#include "heroes/knockback_debuff.h"
#include "heroes/poisoned_debuff.h"
#include "platform/core/time.h"
#include "ui/direction_joystick_script.h"

namespace vm::test {
namespace {

/// Stands in for the rat commander, whose nova sends the knockback.
class PracticeRatCommander : public Component {
  public:
    // It has no fields to load. The knockback is told whom to flee by a type name, so the tests
    // write this class's name into commanderType.
    static void Reflect(FieldList<PracticeRatCommander>&) {}
};
VM_REGISTER_COMPONENT(PracticeRatCommander, vm::Component)

class DebuffTest : public ActionsTest {
  protected:
    template <class T>
    T* Put(DebuffType type, Hero* hero) {
        // The controller keeps the spawned object in debuffObject, so it is read at once, before
        // another Put replaces it. The result is null when nothing was spawned or the object has
        // no T.
        DebuffController::Instance->InstantiateDebuff(type, &hero->gameObject());
        GameObject* spawned = DebuffController::Instance->debuffObject.Get();
        return spawned ? spawned->GetComponent<T>() : nullptr;
    }
    void Walk(Vec2 direction) {
        DirectionJoystickScript::Instance->isJoystickPressed = true;
        DirectionJoystickScript::Instance->directionVector = direction;
    }
    // Gives Nora's signed change in x, so it measures a walk only while the stick is held along
    // that axis.
    float WalkedIn(float seconds) {
        const float from = nora->transform().position().x;
        engine->StepSeconds(seconds);
        return nora->transform().position().x - from;
    }
};

TEST_F(DebuffTest, AFreezeHalvesTheStepForItsTime) {
    auto* freeze = Put<FreezedDebuff>(DebuffType::Freezed, nora);
    ASSERT_NE(freeze, nullptr);
    ASSERT_FLOAT_EQ(freeze->debuffTime, 3);
    EXPECT_TRUE(freeze->transform().IsChildOf(nora->transform()));
    Walk({1, 0});
    // The frozen second is measured from 0.2 to 1.2, once the walk is under way. Two more seconds
    // reach 3.2, past the 3-second freeze, and the free second follows. Comparing the two
    // distances keeps the check independent of her actual speed.
    engine->StepSeconds(0.2);
    EXPECT_TRUE(nora->GetFreezedStatus());
    const float frozen = WalkedIn(1);
    engine->StepSeconds(2);
    EXPECT_FALSE(nora->GetFreezedStatus());
    EXPECT_TRUE(DebuffController::DebuffsOf(nora->gameObject()).empty());
    const float free = WalkedIn(1);
    EXPECT_NEAR(frozen / free, 0.5f, 0.03f);
}

TEST_F(DebuffTest, PoisonHurtsEveryStepBetweenItsTriggerAndItsEnd) {
    auto* poison = Put<PoisonedDebuff>(DebuffType::Poison, piere);
    ASSERT_NE(poison, nullptr);
    // With these values the blows run from second 1 to second 3: 2 / 0.02 is 100 steps of 0.5
    // each, about 50 health. The count may be off by two at the borders, so the health check uses
    // the number of blows really heard.
    poison->triggerTime = 1;
    poison->debuffTime = 3;
    poison->acidPower = 0.5f;
    const double start = Time::time();
    std::vector<double> hurtAt;
    piere->updateHealth.AddListener(piere, [&](float) { hurtAt.push_back(Time::time() - start); });
    engine->StepSeconds(3.5);
    ASSERT_FALSE(hurtAt.empty());
    EXPECT_GT(hurtAt.front(), 0.95);
    EXPECT_LT(hurtAt.back(), 3.05);
    // One blow per physics step for two seconds.
    EXPECT_NEAR(static_cast<double>(hurtAt.size()), 2 / 0.02, 2);
    EXPECT_NEAR(piere->health, piere->GetInitialHealth() - 0.5f * hurtAt.size(), 1e-3f);
}

TEST_F(DebuffTest, AKnockbackPushesAwayFromTheCommanderAndGivesTheSpeedBack) {
    GameObject* commander = engine->CreateGameObject("Commander");
    commander->AddComponent<PracticeRatCommander>();
    const Vec3 start = lamlin->transform().position();
    // The commander stands two units toward -x, so the direction away from it is +x with no z
    // part.
    commander->transform().SetPosition(start + Vec3{-2, 0, 0});
    auto* knockback = Put<KnockbackDebuff>(DebuffType::Knockback, lamlin);
    ASSERT_NE(knockback, nullptr);
    knockback->commanderType = "PracticeRatCommander";
    engine->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(lamlin->GetSpeed(), 0);
    EXPECT_NEAR(knockback->knockingBackDirection.x, 1, 1e-4f);
    const Vec3 pushed = lamlin->transform().position() - start;
    EXPECT_GT(pushed.x, 1.0f);
    EXPECT_NEAR(pushed.z, 0, 0.05f);
    // At 0.8 seconds the push is over and the speed is restored. The position is then watched a
    // little longer, because a leftover velocity would carry him on even with the right speed.
    engine->StepSeconds(0.5);
    EXPECT_FLOAT_EQ(lamlin->GetSpeed(), LambertTheWizard::kInitialSpeed);
    const float stoppedAt = lamlin->transform().position().x;
    engine->StepSeconds(0.3);
    EXPECT_NEAR(lamlin->transform().position().x, stoppedAt, 0.05f);
}

TEST_F(DebuffTest, AKnockbackOnAHeroThatCannotWalkHoldsHimInPlace) {
    GameObject* commander = engine->CreateGameObject("Commander");
    commander->AddComponent<PracticeRatCommander>();
    commander->transform().SetPosition(piere->transform().position() + Vec3{0, 0, -2});
    // The speed must be zero before the debuff arrives, since that is the condition under test.
    // The distance is taken in all three axes, so a lift or a sink would fail it too.
    piere->SetSpeed(0);
    const Vec3 start = piere->transform().position();
    Put<KnockbackDebuff>(DebuffType::Knockback, piere)->commanderType = "PracticeRatCommander";
    engine->StepSeconds(0.4);
    EXPECT_NEAR(glm::length(piere->transform().position() - start), 0, 0.05f);
}

TEST_F(DebuffTest, ARestoreEndsEveryDebuffAndBringsSpeedBack) {
    GameObject* commander = engine->CreateGameObject("Commander");
    commander->AddComponent<PracticeRatCommander>();
    Put<KnockbackDebuff>(DebuffType::Knockback, piere)->commanderType = "PracticeRatCommander";
    Put<FreezedDebuff>(DebuffType::Freezed, piere);
    Put<PoisonedDebuff>(DebuffType::Poison, piere);
    // The debuffs need some frames to take hold; the assertions confirm that all three are active,
    // as otherwise the restore would have nothing to undo.
    engine->StepFrames(3);
    ASSERT_FLOAT_EQ(piere->GetSpeed(), 0);
    ASSERT_TRUE(piere->GetFreezedStatus());
    ASSERT_EQ(DebuffController::DebuffsOf(piere->gameObject()).size(), 3u);
    DebuffController::DestroyDebuffsOf(piere->gameObject());
    EXPECT_TRUE(DebuffController::DebuffsOf(piere->gameObject()).empty());
    EXPECT_FALSE(piere->GetFreezedStatus());
    // The list and the freeze are cleared at once, but the speed and the removal of the debuff
    // components are checked only after a step.
    engine->Step();
    EXPECT_FLOAT_EQ(piere->GetSpeed(), PiereTheBlacksmith::kInitialSpeed);
    EXPECT_EQ(piere->GetComponentInChildren<Debuff>(), nullptr);
}

TEST_F(DebuffTest, AKnockbackEndingDuringAnAccelerationKeepsTheAcceleratedSpeed) {
    GameObject* commander = engine->CreateGameObject("Commander");
    commander->AddComponent<PracticeRatCommander>();
    // The acceleration comes first, so the knockback starts from a doubled speed. After one second
    // the push has ended, and the speed must be the doubled one, neither zero nor the plain
    // initial value.
    nora->Accelerate();
    Put<KnockbackDebuff>(DebuffType::Knockback, nora)->commanderType = "PracticeRatCommander";
    engine->StepSeconds(1);
    EXPECT_FLOAT_EQ(nora->GetSpeed(), 2 * AlienorTheMessenger::kInitialSpeed);
}

struct PotionCase {
    const char* templatePath;
    // The status getter that the potion is expected to turn true, called on whichever hero is
    // being tested.
    bool (Hero::*mark)() const;
};

class PotionTest : public DebuffTest, public ::testing::WithParamInterface<PotionCase> {};

TEST_P(PotionTest, PiereAndLamlinDrinkItNoraLeavesIt) {
    const PotionCase& c = GetParam();
    // A Ref turns false once its object is destroyed, so it tells a potion that was drunk from one
    // left lying.
    Ref<GameObject> byNora =
        Instantiate(c.templatePath, nora->transform().position(), Quat{1, 0, 0, 0});
    engine->StepFrames(5);
    EXPECT_TRUE(byNora);
    EXPECT_FALSE((nora->*c.mark)());

    for (Hero* hero : {static_cast<Hero*>(piere), static_cast<Hero*>(lamlin)}) {
        // The journal is cleared for each hero so that the exact sound list below holds only his
        // own pickup. The transforms are counted before the potion appears for the same reason.
        engine->journal().Clear();
        const size_t childrenBefore =
            hero->gameObject().GetComponentsInChildren<Transform>().size();
        Ref<GameObject> potion =
            Instantiate(c.templatePath, hero->transform().position(), Quat{1, 0, 0, 0});
        engine->StepFrames(5);
        EXPECT_FALSE(potion) << hero->name();
        EXPECT_TRUE((hero->*c.mark)()) << hero->name();
        // The mark floats above the hero.
        EXPECT_GT(hero->gameObject().GetComponentsInChildren<Transform>().size(), childrenBefore)
            << hero->name();
        std::vector<std::string> sounds;
        for (const auto& s : engine->journal().sounds) sounds.push_back(s.clip);
        EXPECT_EQ(sounds, (std::vector<std::string>{"pickupSound", "poisonPickupSound"}))
            << hero->name();
    }
    EXPECT_NE(FindGameObject("PotionPickupEffect"), nullptr);
}

// Enemies send their debuffs through the level's controller, so a level without
// one would silently lose them.
TEST(DebuffControllerTest, EveryLevelCarriesExactlyOne) {
    for (const char* scene : {"Level1", "ActionsPlayground"}) {
        SCOPED_TRACE(scene);
        // Each scene gets a new engine, so a controller from the first one cannot be counted in
        // the second.
        Engine engine(TestOptions());
        ASSERT_TRUE(engine.scenes().LoadSceneNow(scene));
        engine.Step();
        EXPECT_EQ(FindObjectsOfType<DebuffController>().size(), 1u);
        ASSERT_TRUE(DebuffController::Instance);
        EXPECT_TRUE(DebuffController::Instance->freezedPrefab) << "every debuff has its effect";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothPotions, PotionTest,
    ::testing::Values(PotionCase{"Prefabs/Items/AntidotePoison", &Hero::IsUnderAntidote},
                      PotionCase{"Prefabs/Items/GhostSlayerPoison", &Hero::IsGhostSlayer}),
    [](const ::testing::TestParamInfo<PotionCase>& info) {
        // Test names may not contain slashes, so only the last path part is kept:
        // "Prefabs/Items/AntidotePoison" becomes "AntidotePoison".
        const std::string path = info.param.templatePath;
        return path.substr(path.rfind('/') + 1);
    });

}  // namespace
}  // namespace vm::test
