// Enemy missiles through the real loop: what each does to a hero, to two heroes
// in a row, at a wall and when it meets nothing; the aim of shooters, casters
// and throwers; bad missile templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_roster.h"
#include "enemies/projectiles/exploison.h"
#include "enemies/projectiles/icy_needle.h"
#include "enemies/projectiles/needles_charge.h"
#include "enemies/projectiles/poison_missile.h"
#include "enemies/projectiles/snow_bomb.h"
#include "enemies/projectiles/straight_projectile.h"
#include "enemies/projectiles/web_projectile.h"
#include "enemies/shooter.h"
#include "enemies/skeleton_arms.h"
#include "enemies/thrower.h"
#include "enemies/traps/hazard_arena.h"
#include "enemies/traps/trap_projectile.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"

namespace vm::test {
namespace {

// Fires missiles at heroes and judges them by what is left afterwards: lost health, debuffs, and
// whether the missile or its burst still exists. The first half spawns missiles directly through
// Fire and runs the same flight for several kinds from tables of expected results. The second half
// goes through the enemies themselves, first by calling their shooting methods and then by letting
// them act on a hero they see or a fireball they receive. Missiles destroy themselves in flight,
// so they are held by references that turn false when the object is gone.
constexpr float kDamage = 7;

class ProjectileTest : public HazardArenaTest {
  protected:
    /// A missile of any kind from `from`, aimed at `target` the way its kind is aimed.
    Ref<GameObject> Fire(const std::string& kind, Vec3 from, Vec3 target) {
        GameObject* shot = Put("Prefabs/Projectiles/" + kind, from);
        // With no object to aim, an empty reference goes back, which reads the same as a missile
        // that has already ended.
        if (!shot) return {};
        if (auto* straight = shot->GetComponent<StraightProjectile>()) {
            // Damage is handed over only to the straight kinds. The others bring their own, which
            // is why their rows in the hit table show figures other than kDamage.
            straight->SetDamage(kDamage);
            straight->SetDirection(target - from);
        } else if (auto* needle = shot->GetComponent<IcyNeedle>()) {
            // The needle, the poison missile and the bomb take the point to reach, while the
            // straight kinds and the trap bolt take a direction. Mixing the two up would still
            // compile, as both are a Vec3.
            needle->SetDirection(target);
        } else if (auto* poison = shot->GetComponent<PoisonMissile>()) {
            poison->SetDirection(target);
        } else if (auto* bomb = shot->GetComponent<SnowBomb>()) {
            bomb->SetDirection(target);
        } else if (auto* bolt = shot->GetComponent<TrapProjectile>()) {
            bolt->SetDirection(target - from);
        }
        return Ref<GameObject>(shot);
    }
};

struct HitCase {
    const char* kind;
    float damage;
    size_t freezes;
    size_t poisons;
    bool halfBlock;
    bool fullBlock;
    bool goesOn;
};

class ProjectileHitTest : public ProjectileTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ProjectileHitTest, HurtsAndDebuffsAHeroInItsWay) {
    const HitCase& c = GetParam();
    Place(nora, {0, 0.05f, 6});
    engine->StepFrames(2);
    // Health is read after the hero has been placed and stepped, and the check is on the loss
    // since then, so it does not depend on how much health the hero starts with.
    const float before = nora->health;
    Ref<GameObject> shot = Fire(c.kind, {0, 1, 0}, {0, 1, 6});
    engine->StepSeconds(1.5);
    EXPECT_NEAR(before - nora->health, c.damage, 0.01f);
    EXPECT_EQ(DebuffsOn<FreezedDebuff>(nora), c.freezes);
    EXPECT_EQ(DebuffsOn<PoisonedDebuff>(nora), c.poisons);
    EXPECT_EQ(nora->IsHalfBlocked(), c.halfBlock);
    EXPECT_EQ(nora->IsFullBlocked(), c.fullBlock);
    EXPECT_EQ(static_cast<bool>(shot), c.goesOn);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProjectileHitTest,
    ::testing::Values(HitCase{"WebProjectile", kDamage, 0, 0, true, false, true},
                      HitCase{"FullWebProjectile", kDamage, 0, 0, false, true, true},
                      HitCase{"SnowDart", kDamage, 1, 0, false, false, true},
                      HitCase{"WraithProjectile", kDamage, 0, 0, false, false, false},
                      HitCase{"IcyNeedle", 6, 1, 0, false, false, true},
                      HitCase{"PoisonMissile", 0, 0, 1, false, false, false},
                      // the bomb freezes, and so does its burst, which also hurts
                      HitCase{"SnowBomb", 5, 2, 0, false, false, false},
                      HitCase{"TrapProjectile", 15, 0, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.kind); });

// Whether a kind passes through the first hero and hurts the one behind as well.
struct RowCase {
    const char* kind;
    bool hurtsBoth;
};

class ProjectileRowTest : public ProjectileTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ProjectileRowTest, AWebOrDartHurtsTwoHeroesInARowABoltOnlyTheFirst) {
    Place(nora, {4, 0.05f, 5});
    Place(piere, {4, 0.05f, 8});
    engine->StepFrames(2);
    const float noraBefore = nora->health, piereBefore = piere->health;
    // Nora at z = 5 and Piere at z = 8 stand on one line with the shot. A web costs them 7 each, a
    // wraith bolt 7 and 0.
    Fire(GetParam().kind, {4, 1, 0}, {4, 1, 5});
    engine->StepSeconds(1.5);
    EXPECT_NEAR(noraBefore - nora->health, kDamage, 0.01f);
    EXPECT_NEAR(piereBefore - piere->health, GetParam().hurtsBoth ? kDamage : 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectileRowTest,
                         ::testing::Values(RowCase{"WebProjectile", true},
                                           RowCase{"SnowDart", true},
                                           RowCase{"WraithProjectile", false}),
                         [](const auto& info) { return std::string(info.param.kind); });

class ProjectileKindTest : public ProjectileTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(ProjectileKindTest, AWallStopsItAndTheHeroBehindIsUnhurt) {
    // The arena's wall stands across z = 20.
    Place(nora, {0, 0.05f, 24});
    engine->StepFrames(2);
    const float before = nora->health;
    // The flight starts at z = 16 and is aimed at the hero at z = 24, so it has to cross the wall
    // at 20.
    Ref<GameObject> shot = Fire(GetParam(), {0, 1, 16}, {0, 1, 24});
    engine->StepSeconds(3);
    EXPECT_FALSE(shot);
    EXPECT_FLOAT_EQ(nora->health, before);
    // Health alone would not show a poison missile that came through, since it deals no damage
    // itself, so the debuffs are checked too.
    EXPECT_TRUE(DebuffController::DebuffsOf(nora->gameObject()).empty());
}

TEST_P(ProjectileKindTest, OneThatMeetsNothingStillEnds) {
    Ref<GameObject> shot = Fire(GetParam(), {10, 1, -10}, {10, 1, -40});
    // Without this check a template that failed to load would pass, because Fire's empty reference
    // is false just like an ended missile.
    EXPECT_TRUE(shot);
    engine->StepSeconds(9);
    EXPECT_FALSE(shot);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProjectileKindTest,
                         ::testing::Values("WebProjectile", "SnowDart", "WraithProjectile",
                                           "IcyNeedle", "PoisonMissile", "TrapProjectile"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(ProjectileTest, ASnowBombWhoseTargetSteppedAsideBurstsWhereTheTargetStood) {
    // No hero stands at the aimed point, so the bomb has nobody to hit and must burst on reaching
    // the point itself.
    Ref<GameObject> bomb = Fire("SnowBomb", {-10, 1, 0}, {-10, 0.05f, 6});
    engine->StepSeconds(1.2);
    EXPECT_FALSE(bomb);
    auto* burst = FindObjectOfType<ExploisonFreeze>();
    ASSERT_NE(burst, nullptr);
    EXPECT_LT(glm::distance(burst->transform().position(), Vec3{-10, 0.05f, 6}), 0.01f);
}

TEST_F(ProjectileTest, PoisonMissilesCastNearAndFarReachTheirPointsAfterTheSameTime) {
    Ref<GameObject> near = Fire("PoisonMissile", {12, 1, 0}, {12, 1, 2});
    Ref<GameObject> far = Fire("PoisonMissile", {14, 1, 0}, {14, 1, 20});
    const float speed = near->GetComponent<PoisonMissile>()->speed;
    // Speed here is the share of the way covered per second, not units per second, so 1 / speed
    // seconds bring a missile to its point whether that is 2 or 20 units off.
    engine->StepSeconds(1 / speed);
    ASSERT_TRUE(near && far);
    // The tolerances grow with the way: 0.15 of 2 units and 1.5 of 20 are both 7.5 percent.
    EXPECT_NEAR(near->transform().position().z, 2, 0.15f);
    EXPECT_NEAR(far->transform().position().z, 20, 1.5f);
}

TEST_F(ProjectileTest, TheNeedleFanSpansSixtyDegreesAroundTheTargetFifteenApart) {
    GameObject* charger = CreateGameObject("Charger");
    charger->transform().SetPosition({-15, 1, 0});
    auto* charge = charger->AddComponent<NeedlesCharge>();
    charge->needlePrefab = Prefab{"Prefabs/Projectiles/IcyNeedle"};
    charge->Shoot({-15, 1, 10});
    std::vector<float> headings;
    for (const IcyNeedle* needle : FindObjectsOfType<IcyNeedle>()) {
        const Vec3 d = needle->direction;
        // The heading is measured from the z axis, and the target lies straight along it, so the
        // middle needle reads 0 and the whole fan -30, -15, 0, 15 and 30.
        headings.push_back(glm::degrees(std::atan2(d.x, d.z)));
    }
    // The search need not return the needles in the order of the fan, so they are sorted before
    // being compared by index.
    std::sort(headings.begin(), headings.end());
    ASSERT_EQ(headings.size(), 5u);
    for (size_t i = 0; i < headings.size(); ++i)
        EXPECT_NEAR(headings[i], -30 + 15.0f * static_cast<float>(i), 0.01f);
}

// Pairs a shooter with its missile and says whether the aim keeps its vertical part.
struct AimCase {
    const char* kind;
    const char* projectile;
    bool aimsInDepth;
};

class ShooterAimTest : public ProjectileTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ShooterAimTest, AWebAimsAtTheHeroADartOrBoltFliesLevelAtMuzzleHeight) {
    const AimCase& c = GetParam();
    auto* shooter = dynamic_cast<Shooter*>(Spawn(c.kind, {20, 0.05f, -20}));
    ASSERT_NE(shooter, nullptr);
    shooter->projectilePrefab = Prefab{std::string("Prefabs/Projectiles/") + c.projectile};
    // With no muzzle object set, the shot is aimed from the shooter's own position: (20, 3.05,
    // -14) less (20, 0.05, -20) gives (0, 3, 6). Kinds that fly level drop the 3 and keep (0, 0,
    // 1).
    shooter->projectileLocation = Ref<GameObject>();
    shooter->Shoot({20, 3.05f, -14});
    auto* shot = FindObjectOfType<StraightProjectile>();
    ASSERT_NE(shot, nullptr);
    // Read before any step is run. The shooter passes its own spit power on to the missile, for
    // instance 13.5 for MightySpider.
    EXPECT_FLOAT_EQ(shot->projectileDamage, shooter->spitPower);
    const Vec3 aimed = c.aimsInDepth ? glm::normalize(Vec3{0, 3, 6}) : Vec3{0, 0, 1};
    EXPECT_LT(glm::distance(shot->projectileDirection, aimed), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShooterAimTest,
                         ::testing::Values(AimCase{"MightySpider", "WebProjectile", true},
                                           AimCase{"SnowThrower", "SnowDart", false},
                                           AimCase{"WraithMage", "WraithProjectile", false}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(ProjectileTest, AGrenadeLandsWhereItsArcPutsItAndHurtsWithinItsBurstOnly) {
    auto* thrower = dynamic_cast<Thrower*>(Spawn("Thrower", {-20, 0.05f, 10}));
    ASSERT_NE(thrower, nullptr);
    thrower->bombPrefab = Prefab{"Prefabs/Projectiles/RatBomb"};
    GameObject* hand = CreateGameObject("Hand", &thrower->transform());
    // Out in front, clear of the thrower's own body.
    hand->transform().SetLocalPosition({0, 1.2f, 0.8f});
    thrower->bombLocation = Ref<GameObject>(hand);
    const Vec3 start = hand->transform().position();
    const Vec3 aim{-20, 0.05f, 30};
    thrower->ThrowGrenade(aim);
    Rigidbody* body = thrower->grenadeRigid.Get();
    ASSERT_NE(body, nullptr);
    const float g = glm::length(Physics::gravity());
    // The launch speed that would carry a body up to maxGrenadeHeight. The grenade leaves with
    // 0.15 of it upwards, so both figures are needed below.
    const float v0 = std::sqrt(2 * g * thrower->maxGrenadeHeight);
    EXPECT_NEAR(body->velocity().y, 0.15f * v0, 1e-4f);
    // Where the arc meets the floor: rising at 0.15 v0, falling from the hand's
    // height to the ball's radius above the floor, at a flat speed of way / t.
    const float drop = start.y - 0.175f;
    // The positive root of drop + 0.15 v0 t - g t² / 2 = 0, where 0.0225 is 0.15 squared.
    const float fall = (0.15f * v0 + std::sqrt(0.0225f * v0 * v0 + 2 * g * drop)) / g;
    // The flat speed comes from a different time, 2 v0 / g, the full rise and fall at v0. The two
    // times differ, so the landing point has to be worked out and cannot be taken as the aim.
    const float flatSpeed = (aim.z - start.z) / (2 * v0 / g);
    const float landing = start.z + flatSpeed * fall;
    // Beside the landing point, out of the grenade's way.
    Place(nora, {-19, 0.05f, landing});
    // Nora stands 1 unit beside the landing point and Piere 4 units, which puts them on either
    // side of the burst's reach.
    Place(piere, {-16, 0.05f, landing});
    const float noraBefore = nora->health, piereBefore = piere->health;
    // The grenade is destroyed when it bursts, so the loop watches this reference and not the raw
    // body pointer. The limit of 300 steps keeps a grenade that never lands from hanging the test.
    Ref<GameObject> grenade = &body->gameObject();
    for (int i = 0; i < 300 && grenade; ++i) engine->Step();
    auto* burst = FindObjectOfType<RatBombExploison>();
    ASSERT_NE(burst, nullptr);
    // The contact is seen at the end of a physics step: within one step's travel.
    EXPECT_NEAR(burst->transform().position().z, landing,
                flatSpeed * Time::fixedDeltaTime() + 0.05f);
    engine->StepSeconds(0.3);
    // The loss must equal the burst's power exactly once, so a burst that hurt again on later
    // steps would fail here.
    EXPECT_NEAR(noraBefore - nora->health, burst->power, 0.01f);
    EXPECT_FLOAT_EQ(piere->health, piereBefore);
}

TEST_F(ProjectileTest, AMissileTemplateWithoutColliderOrBodyIsReportedAndNothingIsFired) {
    auto* shooter = dynamic_cast<Shooter*>(Spawn("SnowThrower", {20, 0.05f, 20}));
    ASSERT_NE(shooter, nullptr);
    for (const char* broken : {"ShotWithoutCollider", "ShotWithoutBody"}) {
        shooter->projectilePrefab = Prefab{std::string("Prefabs/Projectiles/") + broken};
        shooter->Shoot({20, 1, 30});
        engine->StepFrames(2);
        EXPECT_EQ(FindObjectOfType<StraightProjectile>(), nullptr) << broken;
    }
    // The report has to name the template file and the place within it, as well as the part that
    // is lacking.
    EXPECT_TRUE(Logged("Prefabs/Projectiles/ShotWithoutCollider.json: /components", "a collider"));
    EXPECT_TRUE(Logged("Prefabs/Projectiles/ShotWithoutBody.json: /components", "a Rigidbody"));
    // The same shooter then fires a sound template. This shows that the empty results above came
    // from the templates and that the failed shots did not leave it unable to shoot.
    shooter->projectilePrefab = Prefab{"Prefabs/Projectiles/SnowDart"};
    shooter->Shoot({20, 1, 30});
    EXPECT_NE(FindObjectOfType<StraightProjectile>(), nullptr);
}

class RangedKindTest : public ProjectileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RangedKindTest, ARangedEnemyThatSeesAHeroHurtsItFromAfar) {
    Enemy* enemy = Rooted(Spawn(GetParam(), {30, 0.05f, -20}));
    ASSERT_NE(enemy, nullptr);
    Place(piere, {30, 0.05f, -13});
    engine->StepFrames(2);
    const float before = piere->health;
    // Stops at the first loss of health and gives up after 480 steps, since kinds need different
    // times to notice the hero and attack.
    for (int i = 0; i < 60 * 8 && piere->health >= before; ++i) engine->Step();
    EXPECT_LT(piere->health, before) << StateOf(enemy);
    // They began 7 units apart. More than 5 must remain, so the harm cannot have come from a blow
    // at close quarters.
    EXPECT_GT(Flat(piere->transform().position(), enemy->transform().position()), 5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RangedKindTest,
                         ::testing::Values("Shooter", "MightySpider", "SnowThrower", "WraithMage",
                                           "Thrower", "SnowMage", "SnowSorceres", "Boss"),
                         [](const auto& info) { return std::string(info.param); });

// A caster and the animator state in which it answers a fireball.
struct AnswerCase {
    const char* kind;
    const char* state;
};

class CasterAnswerTest : public ProjectileTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CasterAnswerTest, ACasterAnswersAFireballWithItsSpellAtTheWizard) {
    Enemy* caster = Rooted(Spawn(GetParam().kind, {30, 0.05f, -20}));
    Place(lamlin, {30, 0.05f, -8});
    // The wizard stands at the larger z and is turned half round to face the caster. That makes
    // his front the -z side, where the arms are expected 3 units away.
    lamlin->transform().SetRotation(EulerToQuat({0, 180, 0}));
    engine->StepFrames(2);
    AIOf(caster)->AttackedByWizard();
    ASSERT_TRUE(StepUntilState(caster, GetParam().state, 0.2));
    // The request must already be taken back by the time the spell's state is entered.
    EXPECT_FALSE(AnimatorOf(caster)->GetBool("isDistanceAttacked"));
    engine->StepFrames(2);
    // The wizard settles on the floor meanwhile by a few hundredths.
    const Vec3 wizard = lamlin->transform().position();
    if (std::string(GetParam().kind) == "GhostLich") {
        // Bony arms rise 3 units in front of the wizard.
        auto* arms = FindObjectOfType<SkeletonArms>();
        ASSERT_NE(arms, nullptr);
        EXPECT_LT(glm::distance(arms->transform().position(), wizard + Vec3{0, 0, -3}), 0.1f);
    } else {
        auto* bomb = FindObjectOfType<SnowBomb>();
        ASSERT_NE(bomb, nullptr);
        // The bomb sets out from a caster 12 units away and is still in flight, so its destination
        // is compared and not its position.
        EXPECT_LT(glm::distance(bomb->finalPoint, wizard), 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CasterAnswerTest,
                         ::testing::Values(AnswerCase{"SnowMage", "BlueShot"},
                                           AnswerCase{"GhostLich", "CastHands"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(ProjectileTest, SkeletonArmsStandWithoutSensesOrLegsAndNoOneIsWarned) {
    Put("Prefabs/Traps/SkeletonArms", {-25, 0.05f, -5});
    engine->StepFrames(3);
    // Searches the log for a complaint that names the arms, so warnings about other objects do not
    // matter here.
    EXPECT_FALSE(Logged("SkeletonArms", "an enemy needs"));
}

}  // namespace
}  // namespace vm::test
