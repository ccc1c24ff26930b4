// Jewels through the real loop: heroes carry them onto the rims of their colours,
// each lights its rim, and the jewel doors open only while every jewel is on.

#include <gtest/gtest.h>

#include <string>

#include "mechanism_fixture.h"
#include "mechanisms/jewel_key.h"
#include "mechanisms/jewel_rim.h"
#include "mechanisms/sliding_doors_jewels.h"
#include "platform/core/ref.h"
#include "platform/physics/sphere_collider.h"

namespace vm::test {
namespace {

// Sets out three jewels, their rims and the doors, and has each hero pick up one jewel before a
// test begins. Hero i carries jewel i from then on, so OnRim and OffRim move jewels by moving
// their heroes. A matching jewel lights its rim and raises the doors' count, and the doors slide
// while that count is complete. The tests follow that chain from the rims' lightning to the doors'
// positions.
class JewelTest : public MechanismTest {
  protected:
    void SetUp() override {
        MechanismTest::SetUp();
        // The pieces of a level exist together by its first frame: the doors count
        // the jewels, and each rim finds its jewel and the doors.
        const char* colors[] = {"Orange", "Purple", "Green"};
        // Jewels and rims stand in columns at x -8, 0 and 8, so a hero who walks straight ahead
        // meets only the jewel of his own column.
        for (int i = 0; i < 3; ++i) {
            const float x = -8.0f + 8.0f * i;
            jewels[i] = Put("Items/Jewel", colors[i], {x, 1, -20})->GetComponent<JewelKey>();
            rims[i] = Put("Environment/JewelRim", colors[i], {x, 0, -10})->GetComponent<JewelRim>();
        }
        doors = Put("Environment/JewelDoors", "", {0, 0, 0})->GetComponent<SlidingDoorsJewels>();
        engine->Step();
        LayFloor();
        // This also fills hero_ through heroes(). OnRim and OffRim read that array directly and
        // would find null heroes without it.
        for (int i = 0; i < 3; ++i) Carry(heroes()[i], i);
    }
    // The group and colour are simply joined, so an empty colour gives the plain name that the
    // doors need.
    GameObject* Put(const std::string& group, const std::string& color, Vec3 at) {
        return Instantiate("Prefabs/" + group + color, at, Quat{1, 0, 0, 0});
    }
    Hero* const* heroes() {
        hero_[0] = nora;
        hero_[1] = piere;
        hero_[2] = lamlin;
        return hero_;
    }
    /// The hero walks into jewel i and carries it.
    void Carry(Hero* hero, int i) {
        const Vec3 at = jewels[i]->transform().position();
        // Starts 2 m short of the jewel and walks in, so that the pickup comes from real contact.
        Place(hero, {at.x, 0.05f, at.z - 2});
        engine->StepSeconds(0.1);
        Walk(hero, {0, 1}, 0.8);
        ASSERT_TRUE(jewels[i]->isCarried) << i;
    }
    /// The hero with jewel i comes to stand on rim `rim`.
    void OnRim(int i, int rim) {
        // The first index picks the hero with his jewel and the second the rim, so a test can
        // bring a jewel to the wrong rim. The short wait lets the jewel follow and touch it.
        const Vec3 at = rims[rim]->transform().position();
        Place(hero_[i], {at.x, 0.05f, at.z});
        engine->StepSeconds(0.1);
    }
    void OffRim(int i) { Park(hero_[i]); }
    bool Lit(int rim) {
        GameObject* bolt = rims[rim]->lightning.Get();
        // A rim whose lightning is missing counts as unlit.
        return bolt && bolt->activeSelf();
    }
    Vec3 LeftDoor() { return doors->firstDoor->transform().position(); }

    SlidingDoorsJewels* doors = nullptr;
    Ref<JewelRim> rims[3];
    Ref<JewelKey> jewels[3];
    Hero* hero_[3] = {};
};

TEST_F(JewelTest, TheDoorsOpenOnlyWithEveryJewelOnItsRim) {
    EXPECT_EQ(doors->totalJewelsOnLevel, 3);
    // Noted before any rim is touched, since both doors and rims react within the wait in OnRim.
    const Vec3 closed = LeftDoor();
    OnRim(0, 0);
    OnRim(1, 1);
    EXPECT_TRUE(Lit(0) && Lit(1));
    EXPECT_FALSE(Lit(2));
    engine->StepSeconds(1);
    EXPECT_EQ(LeftDoor(), closed) << "two of three jewels do not move the doors";
    EXPECT_FALSE(doors->lightningBolt->activeSelf());

    OnRim(2, 2);
    EXPECT_TRUE(Lit(2));
    EXPECT_TRUE(doors->lightningBolt->activeSelf()) << "the doors' lightning shows while they open";
    EXPECT_NE(LeftDoor(), closed);
    engine->StepSeconds(4);
    EXPECT_TRUE(doors->firstDoor->IsOpened());
    EXPECT_EQ(LeftDoor(), doors->firstDoor->finalPoint);
    EXPECT_FALSE(doors->lightningBolt->activeSelf()) << "and goes when they are open";

    // Open for good: jewels leaving change only the rims' lightnings.
    OffRim(0);
    engine->StepSeconds(2);
    EXPECT_FALSE(Lit(0));
    EXPECT_EQ(LeftDoor(), doors->firstDoor->finalPoint);
}

TEST_F(JewelTest, AJewelLeavingHalfWaySlidesTheDoorsBack) {
    const Vec3 closed = LeftDoor();
    for (int i = 0; i < 3; ++i) OnRim(i, i);
    // Long enough for the doors to have moved and too short for them to be open; the two checks
    // below make sure of both.
    engine->StepSeconds(0.6);
    ASSERT_NE(LeftDoor(), closed);
    ASSERT_FALSE(doors->firstDoor->IsOpened());
    OffRim(1);
    engine->StepSeconds(0.1);
    EXPECT_FALSE(doors->lightningBolt->activeSelf());
    engine->StepSeconds(4);
    // Compared exactly: the doors must end on their starting point, not merely near it.
    EXPECT_EQ(LeftDoor(), closed) << "back where they started";
    EXPECT_EQ(doors->secondDoor->transform().position(), doors->secondDoor->initialPosition);
    EXPECT_FALSE(doors->firstDoor->IsOpened());
    // Only the jewel that left is taken off the count, from 3 to 2.
    EXPECT_EQ(doors->heroesOnStones, 2);
}

TEST_F(JewelTest, AJewelOnARimOfAnotherColourCountsForNothing) {
    OnRim(0, 1);  // orange onto purple
    OnRim(1, 0);  // purple onto orange
    OnRim(2, 2);
    // Three jewels lie on three rims, but only the green one matches, so the count stays at 1 and
    // the doors stand still.
    engine->StepSeconds(1);
    EXPECT_FALSE(Lit(0));
    EXPECT_FALSE(Lit(1));
    EXPECT_EQ(doors->heroesOnStones, 1);
    EXPECT_FALSE(doors->firstDoor->IsMoving());
}

TEST_F(JewelTest, AJewelWithTwoCollidersCountsOnceOnItsRim) {
    // A second trigger on the same jewel makes it touch the rim twice. Counting colliders would
    // give 2 here, or leave a remainder once the jewel is gone.
    auto* second = jewels[2]->gameObject().AddComponent<SphereCollider>();
    second->isTrigger = true;
    second->radius = 0.4f;
    engine->Step();
    OnRim(2, 2);
    engine->StepSeconds(0.3);
    EXPECT_EQ(doors->heroesOnStones, 1) << "one jewel, however many colliders";
    OffRim(2);
    engine->StepSeconds(0.3);
    EXPECT_EQ(doors->heroesOnStones, 0);
    EXPECT_FALSE(Lit(2));
}

// Built on the plain fixture, because JewelTest would already have set out a full and matching
// set.
TEST_F(MechanismTest, ARimOfAnUnknownColourOrAJewelWithoutARimIsReportedAndLeftOut) {
    auto put = [&](const std::string& path, Vec3 at) {
        return Instantiate("Prefabs/" + path, at, Quat{1, 0, 0, 0});
    };
    put("Environment/JewelRimCrimson", {-8, 0, -10});
    auto* rim = put("Environment/JewelRimOrange", {0, 0, -10})->GetComponent<JewelRim>();
    auto* orange = put("Items/JewelOrange", {0, 1, -20})->GetComponent<JewelKey>();
    put("Items/JewelGreen", {8, 1, -20});
    auto* doors = put("Environment/JewelDoors", {0, 0, 0})->GetComponent<SlidingDoorsJewels>();
    engine->Step();
    LayFloor();
    // Both fragments must be in the same line, so two unrelated messages cannot pass for one
    // report.
    auto logged = [&](const std::string& a, const std::string& b) {
        for (const std::string& line : engine->journal().logs) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(logged("JewelRimCrimson.json", "/components/0/color"));
    EXPECT_TRUE(logged("\"Crimson\"", "matches no jewel or rim"));
    EXPECT_TRUE(logged("JewelGreen", "no Green rim in the level"));
    // Orange has both jewel and rim. The green jewel has no rim to go to, and counting it would
    // leave the doors waiting for a second jewel for ever.
    EXPECT_EQ(doors->totalJewelsOnLevel, 1) << "the jewel that can reach a rim";

    Place(piere, {0, 0.05f, -20});
    engine->StepSeconds(0.3);
    ASSERT_TRUE(orange->isCarried);
    Place(piere, rim->transform().position() + Vec3{0, 0.05f, 0});
    engine->StepSeconds(5);
    EXPECT_TRUE(doors->firstDoor->IsOpened()) << "the doors open without the left-out jewel";
}

}  // namespace
}  // namespace vm::test
