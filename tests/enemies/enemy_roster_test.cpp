// The bestiary: every kind's numbers and flags on creation, and the rules of
// health shared by all kinds.

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy.h"
#include "enemies/i_heal_getter.h"
#include "enemies/shooter.h"
#include "enemies/snow_goblin.h"
#include "enemies/snow_thrower.h"
#include "enemies/thrower.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// Compares freshly created enemies with a table of expected numbers, then works through the health
// rules on a few chosen kinds. Creation goes through the component registry by name, so a kind
// that was never registered is caught as well as one with a wrong number. The health tests call
// the damage and heal methods directly and never step the engine, which means that what they check
// happens inside those calls.
struct Kind {
    // The roster's rows are plain brace lists, so the order of the fields gives the numbers their
    // meaning. Swapping two floats here would still compile and would quietly compare the wrong
    // values.
    const char* name;
    float health, power, walkSpeed, runSpeed;
    bool debuff, ghost, seesInvisible;
    float spitPower;  // -1 for kinds that do not shoot
};

// The roster as the game defines it.
const Kind kRoster[] = {
    {"AcidSnake", 100, 5, 1, 7, true, false, false, -1},
    {"CastelGuardian", 300, 50, 5, 7, false, false, false, -1},
    {"FastStoneGolem", 100, 50, 5, 9.5f, false, false, false, -1},
    {"Ghost", 100, 10, 1, 7, false, true, false, -1},
    {"GhostLich", 100, 10, 1, 7, false, true, false, -1},
    {"GreenOrc", 60, 7, 2, 5.5f, false, false, false, -1},
    {"GreenWolf", 50, 10, 5, 9, false, false, false, -1},
    {"LanceRat", 50, 7, 1, 7, false, false, false, -1},
    {"LittleDemon", 35, 7, 2, 7, false, false, false, -1},
    {"RatCommander", 200, 15, 3, 7, false, false, false, -1},
    {"SimpleSpider", 20, 2, 1, 7, false, false, false, -1},
    {"SimpleStump", 40, 5, 3, 7.5f, false, false, false, -1},
    {"SnowBear", 200, 50, 4, 6.5f, false, false, false, -1},
    {"SnowBunny", 45, 3, 1, 7, false, false, false, -1},
    {"SnowGoblin", 150, 10, 1, 7, true, false, false, -1},
    {"SnowMage", 100, 10, 1, 7, true, false, true, -1},
    {"SnowSorceres", 120, 10, 1, 7, false, false, true, -1},
    {"Snowman", 50, 10, 0.75f, 7, false, false, false, -1},
    {"StoneGolem", 100, 50, 4, 6.5f, false, false, false, -1},
    {"SummoningBear", 200, 50, 4, 6.5f, false, false, false, -1},
    {"SummoningRat", 50, 7, 1, 7, false, false, false, -1},
    {"Thrower", 40, 5, 1, 10, false, false, false, -1},
    {"WraithSword", 60, 25, 5, 5, false, false, false, -1},
    {"SphereBlue", 50, 0, 2, 0, false, false, false, -1},
    {"SphereRed", 50, 0, 2, 0, false, false, false, -1},
    {"Shooter", 30, 4, 1, 10, false, false, false, 4.5f},
    {"MightySpider", 70, 13.5f, 2, 5, false, false, false, 13.5f},
    {"SnowThrower", 30, 4, 1, 10, false, false, false, 4.5f},
    {"WraithMage", 60, 20, 7, 10, false, false, false, 15},
    {"Boss", 400, 50, 1, 10, false, false, false, 20},
};

class RosterTest : public EngineTest {
  protected:
    /// A bare object carrying one kind, created as the level builder would.
    template <class T = Enemy>
    T* Create(const std::string& kind) {
        // A fatal assertion cannot be used in a function that returns a value, so an unknown name
        // is recorded as a failure and null is returned for the caller to check.
        const ComponentType* type = ComponentRegistry::Instance().Find(kind);
        EXPECT_NE(type, nullptr) << kind << " is not a registered component";
        if (!type) return nullptr;
        GameObject* object = engine->CreateGameObject(kind);
        // The cast yields null when the component is not a T, so a kind of the wrong class shows
        // up the same way as an unregistered one.
        return dynamic_cast<T*>(object->AddComponent(*type));
    }
};

TEST_F(RosterTest, EveryKindIsBornWithItsNumbersAndFlags) {
    for (const Kind& k : kRoster) {
        SCOPED_TRACE(k.name);
        // A template value is overwritten: the kind's numbers are its own.
        Enemy* enemy = Create(k.name);
        // A kind that cannot be created ends the whole test, while a wrong number below is
        // reported under the kind's name and the loop goes on.
        ASSERT_NE(enemy, nullptr);
        EXPECT_FLOAT_EQ(enemy->GetHealth(), k.health);
        EXPECT_FLOAT_EQ(enemy->GetPower(), k.power);
        EXPECT_FLOAT_EQ(enemy->GetWalkSpeed(), k.walkSpeed);
        EXPECT_FLOAT_EQ(enemy->GetRunSpeed(), k.runSpeed);
        EXPECT_EQ(enemy->IsDebuffer(), k.debuff);
        EXPECT_EQ(enemy->IsGhost(), k.ghost);
        EXPECT_EQ(enemy->IsInvisibilityIgnored(), k.seesInvisible);
        auto* shooter = dynamic_cast<Shooter*>(enemy);
        // Checked both ways: a row with a spit power must be a Shooter or derive from it, and a
        // row with -1 must not.
        EXPECT_EQ(shooter != nullptr, k.spitPower >= 0);
        if (shooter) {
            EXPECT_FLOAT_EQ(shooter->spitPower, k.spitPower);
        }
    }
}

TEST_F(RosterTest, TheThrowerAndTheHealableKindsCarryTheirFurtherNumbers) {
    EXPECT_FLOAT_EQ(Create<Thrower>("Thrower")->maxGrenadeHeight, 0.5f);
    EXPECT_FLOAT_EQ(Create<SnowGoblin>("SnowGoblin")->inititialHealth, 150);
    EXPECT_FLOAT_EQ(Create<SnowThrower>("SnowThrower")->inititialHealth, 30);
    // The enemy is created as a plain Enemy and cast sideways to the interface, so this asks about
    // the object's real class and not about the pointer's type.
    EXPECT_NE(dynamic_cast<IHealGetter*>(Create("SnowGoblin")), nullptr);
    EXPECT_EQ(dynamic_cast<IHealGetter*>(Create("GreenOrc")), nullptr);
}

TEST_F(RosterTest, DamageIsNotClampedAndExactlyZeroKills) {
    Enemy* orc = Create("GreenOrc");
    int damageEvents = 0;
    orc->OnDamageRecieve.AddListener([&] { ++damageEvents; });
    // The orc starts at 60: 59 leaves it alive with 1, and the next hit brings it to exactly 0,
    // which already counts as dead. The killing hit still raises its damage event, hence two
    // events.
    orc->DecreaseHealth(59);
    EXPECT_FALSE(orc->IsDead());
    orc->DecreaseHealth(1);
    EXPECT_TRUE(orc->IsDead());
    EXPECT_EQ(damageEvents, 2);
    // The listeners went with the death; the corpse still counts hits below 0.
    orc->DecreaseHealth(500);
    // Health stood at 0 before this hit, so the full 500 is taken off with no floor at zero.
    EXPECT_FLOAT_EQ(orc->GetHealth(), -500);
    EXPECT_EQ(damageEvents, 2);
}

TEST_F(RosterTest, HealableKindsAskForAHealOnEveryHitAtHalfOrBelowButNotOnTheKillingOne) {
    struct Case {
        const char* kind;
        float firstHit;  // leaves exactly half
    };
    for (const Case& c : {Case{"SnowGoblin", 75}, Case{"SnowThrower", 15}}) {
        SCOPED_TRACE(c.kind);
        Enemy* enemy = Create(c.kind);
        auto* healable = dynamic_cast<IHealGetter*>(enemy);
        ASSERT_NE(healable, nullptr);
        std::vector<float> asked;
        healable->getHealEvent().AddListener(
            [&](IHealGetter*) { asked.push_back(enemy->GetHealth()); });
        // For SnowGoblin, 74.5 off 150 leaves 75.5, just above half, and nothing is asked. The
        // next two hits leave 75 and 74, and each asks once. SnowThrower goes through 15.5, 15 and
        // 14 in the same way.
        enemy->DecreaseHealth(c.firstHit - 0.5f);
        EXPECT_TRUE(asked.empty());
        enemy->DecreaseHealth(0.5f);
        enemy->DecreaseHealth(1);
        EXPECT_EQ(asked.size(), 2u);
        // This hit also ends far below half, but it kills, so the count must stay at two.
        enemy->DecreaseHealth(1000);
        EXPECT_EQ(asked.size(), 2u);
    }
}

TEST_F(RosterTest, AHealRestoresTheCreationHealth) {
    auto* goblin = Create<SnowGoblin>("SnowGoblin");
    // The goblin drops from 150 to 30. The heal is given no amount: it sets health back to the
    // starting value and does not add a portion.
    goblin->DecreaseHealth(120);
    goblin->Heal(Prefab{});
    EXPECT_FLOAT_EQ(goblin->GetHealth(), 150);
}

}  // namespace
}  // namespace vm::test
