// The lightning mechanisms in a bare level with the real heroes: the pillar
// puzzle from its platforms to the blown door, the deadly lightnings and blasts,
// the tesla gate's solid and flickering rows, the green sphere's breakers and
// the lightnings the boss reads.

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy.h"
#include "enemies/energy_sphere.h"
#include "enemies/i_arena_lightning.h"
#include "mechanism_fixture.h"
#include "mechanisms/lightning_central_pillar.h"
#include "mechanisms/lightning_pillar.h"
#include "mechanisms/lightning_pillar_platform.h"
#include "mechanisms/sphere_green_to_destroy.h"
#include "mechanisms/tesla_gates.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/lightning_bolt.h"

namespace vm::test {
namespace {

// Lightning pieces are spawned into the bare level, the engine is stepped for chosen times, and
// the tests then read which bolts are shown, which bodies are loose and who has died. Many effects
// come about a second after their trigger, so tests look once before that moment and once after
// it. Bursts are new objects in the scene, so they are counted against a number taken beforehand.
// The pillar fixture builds the whole puzzle in SetUp, the parameterised fixtures vary the victim
// or the layer of the touching body, and the content fixture searches the journal for reports.
class LightningTest : public MechanismTest {
  protected:
    /// How many copies of a template's root name stand in the scene.
    int Copies(const std::string& name) const {
        int n = 0;
        // Each match adds one, as the condition converts to 0 or 1. Inactive objects are left out,
        // so a hidden part of that name does not count.
        for (GameObject* o : engine->objects()) n += o->name() == name && o->activeInHierarchy();
        return n;
    }
    // A missing child reads as not shown, and so does one whose parent is switched off.
    static bool Shown(GameObject* root, const std::string& path) {
        Transform* t = root->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
};

// ---- The pillar puzzle ----

class PillarPuzzleTest : public LightningTest {
  protected:
    void SetUp() override {
        LightningTest::SetUp();
        // The door with its central pillar comes before the platforms, because a platform in a
        // level without one reports the lack.
        door = Spawn("PillarDoor", {0, 0, 10});
        central = door->GetComponent<LightningCentralPillar>();
        const char* platforms[] = {"PillarPlatformPurple", "PillarPlatformRed",
                                   "PillarPlatformBlue", "PillarPlatformGreen"};
        // Each pillar of a colour other than its platform's: colours are only looks.
        const char* pillarColours[] = {"Green", "Blue", "Red", "Purple"};
        for (int i = 0; i < 4; ++i) {
            // The platforms stand at x = -6, -2, 2 and 6 with z = 4, and each pillar starts 5 m
            // before its own, at z = -1.
            spots[i] = Vec3{-6.f + 4.f * static_cast<float>(i), 0, 4};
            Spawn(platforms[i], spots[i]);
            GameObject* p =
                Spawn(std::string("LightningPillar") + pillarColours[i], spots[i] + Vec3{0, 0, -5});
            pillars[i] = p->GetComponent<LightningPillar>();
        }
        LayFloor();
        engine->StepSeconds(0.2);
    }
    // Moves pillar i straight onto its platform or back to its start, then runs 0.1 s so that the
    // platform notices the change. That tenth counts toward any blast delay measured afterwards.
    void Put(int i, bool onPlatform) {
        pillars[i]->transform().SetPosition(spots[i] + Vec3{0, 0, onPlatform ? 0.f : -5.f});
        engine->StepSeconds(0.1);
    }
    Rigidbody* DoorPart(const char* name) const { return In<Rigidbody>(door, name); }
    GameObject* door = nullptr;
    LightningCentralPillar* central = nullptr;
    LightningPillar* pillars[4] = {};
    Vec3 spots[4];
};

TEST_F(PillarPuzzleTest, ThreePillarsLightOnlyThemselvesTheFourthBlowsTheDoorASecondLater) {
    for (int i = 0; i < 3; ++i) Put(i, true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(pillars[i]->lit()) << i;
        const auto* bolt = pillars[i]->lightning.Get()->GetComponent<LightningBolt>();
        ASSERT_TRUE(bolt->target);
        EXPECT_EQ(bolt->target.Get()->name(), "Crown") << "each lit pillar arcs to the centre";
    }
    EXPECT_FALSE(pillars[3]->lit());
    EXPECT_EQ(central->pillarsOnPlatforms, 3);
    EXPECT_FALSE(Shown(door, "CentralLightning"));
    EXPECT_TRUE(DoorPart("DoorLeft")->isKinematic);

    const Vec3 leftAt = DoorPart("DoorLeft")->transform().position();
    const int bursts = Copies("LightningBurst");
    // Drops the sounds of the first three pillars, so that the later counts cover only the fourth
    // pillar and the centre.
    Sounds();
    Put(3, true);
    EXPECT_EQ(central->pillarsOnPlatforms, 4);
    EXPECT_TRUE(Shown(door, "CentralLightning")) << "the centre gathers its lightning";
    EXPECT_TRUE(DoorPart("DoorRight")->isKinematic) << "nothing blows before the second is up";
    // With the 0.1 s inside Put this is 0.8 s after the fourth pillar, still short of the second;
    // the next 0.3 s bring it to 1.1 s, just past it.
    engine->StepSeconds(0.7);
    EXPECT_TRUE(Shown(door, "CentralLightning")) << "still gathering";
    engine->StepSeconds(0.3);
    EXPECT_FALSE(Shown(door, "CentralLightning"));
    EXPECT_EQ(central->doorsBlown(), 1);
    EXPECT_EQ(Copies("LightningBurst"), bursts + 1);
    // Kept in a variable because each call to Sounds empties the journal, and two counts are taken
    // from the same list.
    const auto sounds = Sounds();
    EXPECT_EQ(Count(sounds, "lightningZap"), 2) << "the fourth pillar's and the centre's";
    EXPECT_EQ(Count(sounds, "lightningBlast"), 1);
    EXPECT_FALSE(DoorPart("DoorLeft")->isKinematic);
    EXPECT_FALSE(DoorPart("DoorRight")->isKinematic);
    engine->StepSeconds(0.5);
    // The platforms lie at z = 4 and the door at z = 10, so a growing z means the leaf flies away
    // from the puzzle.
    EXPECT_GT(DoorPart("DoorLeft")->transform().position().z, leftAt.z + 0.3f)
        << "thrown along world z, away from the pillars";
}

TEST_F(PillarPuzzleTest, APillarTakenOffGoesDarkAndPutBackStartsAnotherBlast) {
    for (int i = 0; i < 4; ++i) Put(i, true);
    // The last Put began the second of gathering, so 1.2 s more is enough to see the blast
    // finished.
    engine->StepSeconds(1.2);
    ASSERT_EQ(central->doorsBlown(), 1);

    Put(2, false);
    EXPECT_FALSE(pillars[2]->lit());
    EXPECT_EQ(central->pillarsOnPlatforms, 3);
    engine->StepSeconds(1.2);
    EXPECT_EQ(central->doorsBlown(), 1) << "three pillars blow nothing";

    Put(2, true);
    EXPECT_TRUE(pillars[2]->lit());
    EXPECT_EQ(central->pillarsOnPlatforms, 4);
    engine->StepSeconds(1.2);
    // The counter goes up with each blast, even though the first one already tore the leaves
    // loose.
    EXPECT_EQ(central->doorsBlown(), 2);
}

TEST_F(PillarPuzzleTest, AnEmptyPlatformIsDarkAndGlowsOnlyUnderAPillar) {
    std::vector<LightningPillarPlatform*> platforms = FindObjectsOfType<LightningPillarPlatform>();
    ASSERT_EQ(platforms.size(), 4u);
    for (auto* platform : platforms) {
        EXPECT_FALSE(platform->occupied());
        EXPECT_FALSE(platform->glow.Get()->activeSelf());
    }
    Put(0, true);
    // The glowing platforms are counted and not picked by index, as the search result need not
    // follow the order of spawning.
    int glowing = 0;
    for (auto* platform : platforms) glowing += platform->glow.Get()->activeSelf();
    EXPECT_EQ(glowing, 1);
}

TEST_F(PillarPuzzleTest, PiereAloneCanPushAPillarOntoItsPlatform) {
    // Pillar 1 belongs at z = 4, so it starts at z = 1.5 and the hero at z = 0.2, behind it on the
    // line of the push.
    const Vec3 start = spots[1] + Vec3{0, 0, -2.5f};
    pillars[1]->transform().SetPosition(start);
    engine->StepSeconds(0.2);
    Place(nora, start + Vec3{0, 0.05f, -1.3f});
    Walk(nora, {0, 1}, 1.5);
    EXPECT_NEAR(pillars[1]->transform().position().z, start.z, 0.05f) << "Nora cannot move it";
    // Clears Nora from the spot where Piere is placed next.
    Park(nora);
    Place(piere, start + Vec3{0, 0.05f, -1.3f});
    // Short pushes, as a player nudges it into place.
    for (int push = 0; push < 12 && !pillars[1]->lit(); ++push) Walk(piere, {0, 1}, 0.15);
    // The loop above ends at the first lit pillar, so that it is not pushed on across the
    // platform, or after twelve pushes, 1.8 s of walking in all.
    EXPECT_TRUE(pillars[1]->lit());
    // The metre of tolerance is there because a pillar lights before it is exactly centred.
    EXPECT_NEAR(pillars[1]->transform().position().z, spots[1].z, 1.0f) << "on its platform";
    EXPECT_EQ(central->pillarsOnPlatforms, 1);
}

// ---- Deadly contact ----

enum class Victim { Hero, Enemy };

// One piece and one victim; the piece stands at the origin, so the offset is also the victim's
// world position.
struct LethalCase {
    const char* name;
    const char* piece;  // template of Prefabs/Environment
    Vec3 at;            // where the victim is put, from the piece
    Victim victim;
    bool dies;
};

class LethalContactTest : public LightningTest, public ::testing::WithParamInterface<LethalCase> {};

TEST_P(LethalContactTest, KillsWhoTheLightningKills) {
    const LethalCase& c = GetParam();
    GameObject* piece =
        Instantiate("Prefabs/Environment/" + std::string(c.piece), Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    ASSERT_NE(piece, nullptr);
    LayFloor();
    // A tesla gate's arcs burn all together while its leaves are fixed.
    engine->StepSeconds(0.3);
    if (c.victim == Victim::Hero) {
        const float before = lamlin->health;
        Place(lamlin, c.at);
        engine->StepSeconds(0.5);
        EXPECT_EQ(lamlin->IsDying(), c.dies);
        if (c.dies) {
            // Health is expected to drop below zero and not stop there: a hero starting at 100
            // would have to read -900 or less.
            EXPECT_LE(lamlin->health, before - 1000 + 1e-3f) << "the full killing blow";
        }
    } else {
        GameObject* orc =
            Instantiate("Prefabs/Enemies/GreenOrc", Vec3{10, 0.05f, 10}, Quat{1, 0, 0, 0});
        ASSERT_NE(orc, nullptr);
        auto* enemy = orc->GetComponent<Enemy>();
        // A blow of 1000, enough for the hero, would leave 99000 here, so a death shows that the
        // lightning kills whatever health is left.
        enemy->health = 100000;  // whatever its health
        engine->Step();
        // The orc has its first frame 10 m away on both axes and only then enters the lightning.
        orc->transform().SetPosition(c.at);
        engine->StepSeconds(0.5);
        EXPECT_EQ(enemy->IsDead(), c.dies);
    }
}

// The deadly lightning and the tesla arc kill heroes and enemies alike, while the blast, tried
// from one and the same spot, kills only the hero.
INSTANTIATE_TEST_SUITE_P(
    Pieces, LethalContactTest,
    ::testing::Values(
        LethalCase{
            "HeroInTheDeadlyLightning", "LightningDeadly", {0, 0.05f, 0}, Victim::Hero, true},
        LethalCase{
            "EnemyInTheDeadlyLightning", "LightningDeadly", {0, 0.05f, 0}, Victim::Enemy, true},
        LethalCase{
            "HeroBesideTheDeadlyLightning", "LightningDeadly", {0, 0.05f, 2}, Victim::Hero, false},
        LethalCase{"HeroInATeslaArc", "TeslaGate", {0, 0.05f, 2.4f}, Victim::Hero, true},
        LethalCase{"EnemyInATeslaArc", "TeslaGate", {0, 0.05f, 2.4f}, Victim::Enemy, true},
        LethalCase{"HeroTouchingTheBlast", "LightningBlast", {0.6f, 0.05f, 0}, Victim::Hero, true},
        LethalCase{
            "EnemyTouchingTheBlast", "LightningBlast", {0.6f, 0.05f, 0}, Victim::Enemy, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightningTest, ASwitchedOffLightningIsSafeToCross) {
    GameObject* piece = Spawn("LightningDeadly");
    LayFloor();
    // Only the bolt is switched off, before Nora arrives; the rest of the piece stays, so this
    // shows that the bolt alone does the killing.
    piece->transform().Find("Bolt")->gameObject().SetActive(false);
    Place(nora, {0, 0.05f, 0});
    engine->StepSeconds(0.5);
    EXPECT_FALSE(nora->IsDying());
}

TEST_F(LightningTest, TheBlastBurstsWhereTheHeroTouches) {
    Spawn("LightningBlast");
    LayFloor();
    const int before = Copies("LightningBurst");
    Place(piere, {0.6f, 0.05f, 0});
    engine->StepSeconds(0.1);
    EXPECT_EQ(Copies("LightningBurst"), before + 1);
}

// ---- Tesla gates ----

TEST_F(LightningTest, TeslaArcsFlickerOneOutAtATimeOnceTheGateIsLoose) {
    // Instantiated directly, since Spawn would run a frame with the leaves still fixed and the
    // timeline below counts from the first loose frame.
    GameObject* gate =
        Instantiate("Prefabs/Environment/TeslaGate", Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    for (const char* leaf : {"Gate/LeafLeft", "Gate/LeafRight"})
        In<Rigidbody>(gate, leaf)->isKinematic = false;
    auto* teslas = In<FlickingTeslas>(gate, "Teslas");
    ASSERT_EQ(teslas->lightnings.size(), 4u);
    ASSERT_FLOAT_EQ(teslas->offTime, 0.5f);
    // Gives the indices of all dark arcs, so comparing with a list of one checks which arc is out
    // and that no other is.
    auto out = [&] {
        std::vector<int> dark;
        for (int i = 0; i < 4; ++i) {
            if (!teslas->lightnings[static_cast<size_t>(i)].Get()->activeSelf()) dark.push_back(i);
        }
        return dark;
    };
    // Each sample falls in the middle of a 0.5 s turn, away from the moment of change. At 2.25 s
    // four turns have passed, so the fifth wraps round to arc 0.
    const std::pair<double, int> timeline[] = {
        {0.25, 0}, {0.75, 1}, {1.25, 2}, {1.75, 3}, {2.25, 0}};
    double now = 0;
    for (const auto& [at, dark] : timeline) {
        engine->StepSeconds(at - now);
        now = at;
        EXPECT_EQ(out(), std::vector<int>{dark}) << "at " << at << " s";
    }
}

TEST_F(LightningTest, EveryTeslaArcBurnsWhileOneLeafIsStillFixed) {
    GameObject* gate = Spawn("TeslaGate");
    LayFloor();
    auto* teslas = In<FlickingTeslas>(gate, "Teslas");
    auto burning = [&] {
        int n = 0;
        for (const auto& bolt : teslas->lightnings) n += bolt.Get()->activeSelf();
        return n;
    };
    // Two seconds would hold four turns of 0.5 s, so a flickering row would have started by now.
    engine->StepSeconds(2);
    EXPECT_EQ(burning(), 4);
    In<Rigidbody>(gate, "Gate/LeafLeft")->isKinematic = false;
    engine->StepSeconds(2);
    EXPECT_EQ(burning(), 4) << "the right leaf still holds";

    // A hero on the gate's tile frees both leaves: the row starts to flicker.
    Place(lamlin, gate->transform().Find("Tile")->position() + Vec3{0, 0.1f, 0});
    engine->StepSeconds(1.2);
    EXPECT_FALSE(In<Rigidbody>(gate, "Gate/LeafRight")->isKinematic);
    EXPECT_TRUE(teslas->enabled());
    // One dark arc out of four is the sign of a flickering row; which one it is depends on when
    // the second leaf came free.
    EXPECT_EQ(burning(), 3);
}

// ---- Energy spheres and the lightnings they put out ----

struct BreakerCase {
    const char* name;
    int layer;
    // Every outcome below follows from this flag: without a burst the sphere, its lightning and
    // the burst count must all stay as they were.
    bool bursts;
};

class GreenSphereTest : public LightningTest, public ::testing::WithParamInterface<BreakerCase> {};

TEST_P(GreenSphereTest, OnlyALayerTwelveTouchBurstsItAndPutsItsLightningOut) {
    GameObject* target = Spawn("LightningDeadly", {0, 0, 8});
    GameObject* sphere = Spawn("SphereGreen", {0, 0, 0});
    LayFloor();
    // The link is set by hand because the sphere and the lightning are spawned as separate
    // templates.
    sphere->GetComponent<SphereGreenToDestroy>()->lightningToOff =
        &target->transform().Find("Bolt")->gameObject();
    // A burst destroys the sphere, after which the raw pointer must not be used; this reference
    // then reads false.
    Ref<GameObject> kept(sphere);
    const int bursts = Copies("LightningBurst");

    GameObject* stone = engine->CreateGameObject("Stone");
    stone->SetLayer(GetParam().layer);
    stone->transform().SetPosition({0, 3, 0});
    stone->AddComponent<SphereCollider>()->radius = 0.4f;
    stone->AddComponent<Rigidbody>()->mass = 5;
    engine->StepSeconds(0.5);
    EXPECT_EQ(Shown(sphere, "Connection"), GetParam().bursts);
    EXPECT_TRUE(Shown(target, "Bolt")) << "still burning within the second";
    // Now 1.5 s after the stone was released, so the second between touch and burst has passed.
    engine->StepSeconds(1.0);
    EXPECT_EQ(!kept, GetParam().bursts);
    EXPECT_EQ(Shown(target, "Bolt"), !GetParam().bursts);
    EXPECT_EQ(Copies("LightningBurst"), bursts + (GetParam().bursts ? 1 : 0));
}

// Layer 9 is also the layer of the fixture's floor, so that case shows that ground touching the
// sphere does not set it off.
INSTANTIATE_TEST_SUITE_P(Layers, GreenSphereTest,
                         ::testing::Values(BreakerCase{"Breaker", 12, true},
                                           BreakerCase{"PlainStone", 0, false},
                                           BreakerCase{"GroundPiece", 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LightningTest, AHeroWalkingIntoTheGreenSphereLeavesItWhole) {
    GameObject* sphere = Spawn("SphereGreen");
    LayFloor();
    Place(piere, {0.6f, 0.05f, -2});
    Walk(piere, {0, 1}, 1.5);
    EXPECT_FALSE(sphere->GetComponent<SphereGreenToDestroy>()->dying());
}

TEST_F(LightningTest, TheArenaLightningReadsOutOnceAKilledSphereSwitchesItOff) {
    GameObject* target = Spawn("LightningDeadly", {0, 0, 8});
    LayFloor();
    GameObject* boltObject = &target->transform().Find("Bolt")->gameObject();
    // Read through the interface, as the boss does, without knowing which component on the bolt
    // implements it.
    const auto* arena = boltObject->GetComponent<IArenaLightning>();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->IsLightningOn());

    GameObject* sphere =
        Instantiate("Prefabs/Enemies/SphereBlue", Vec3{6, 0.05f, 0}, Quat{1, 0, 0, 0});
    ASSERT_NE(sphere, nullptr);
    auto* enemy = sphere->GetComponent<EnergySphere>();
    ASSERT_NE(enemy, nullptr);
    // Linked before the sphere's first frame runs.
    enemy->lightningToOff = boltObject;
    engine->Step();
    enemy->DecreaseHealth(50);
    engine->StepSeconds(0.5);
    EXPECT_TRUE(arena->IsLightningOn()) << "the sphere takes a second to burst";
    // Brings the time since the fatal hit to 1.2 s, past the second the sphere takes.
    engine->StepSeconds(0.7);
    EXPECT_FALSE(arena->IsLightningOn());
}

TEST_F(LightningTest, AnArenaLightningWhosePylonIsGoneReadsOut) {
    GameObject* target = Spawn("LightningDeadly");
    LayFloor();
    const auto* arena =
        target->transform().Find("Bolt")->gameObject().GetComponent<IArenaLightning>();
    ASSERT_TRUE(arena->IsLightningOn());
    // The bolt object stays active, so the reading has to come from its lost end and not from
    // being hidden.
    target->transform().Find("PylonB")->gameObject().SetActive(false);
    engine->Step();
    EXPECT_FALSE(arena->IsLightningOn()) << "shown, but it reaches nothing";
}

// ---- Bad content ----

class LightningContentTest : public LightningTest {
  protected:
    // Finds one log line that holds both fragments, normally the file and the JSON path or the
    // offending name.
    bool Logged(const std::string& a, const std::string& b) const {
        for (const std::string& line : engine->journal().logs) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(LightningContentTest, ATeslaGateWithoutItsLinksIsReportedAndItsRowFlickersOnItsOwn) {
    GameObject* gate = Spawn("BadTeslaGate");
    EXPECT_TRUE(Logged("BadTeslaGate.json", "/descendants/Switcher/components/0/system"));
    EXPECT_TRUE(Logged("BadTeslaGate.json", "\"GatePostL\" is not one"));
    // Long enough for the row to be flickering; a row held by a fixed leaf would show four arcs,
    // not three.
    engine->StepSeconds(1.2);
    int burning = 0;
    for (const auto& bolt : In<FlickingTeslas>(gate, "Teslas")->lightnings)
        burning += bolt.Get()->activeSelf();
    EXPECT_EQ(burning, 3) << "with nothing to hold it, the row flickers";
}

TEST_F(LightningContentTest, APillarDoorMissingAPartBlowsWhatItHas) {
    GameObject* door = Spawn("BadPillarDoor", {0, 0, 10});
    EXPECT_TRUE(Logged("BadPillarDoor.json", "/components/0/doorSectionRb2"));
    auto* central = door->GetComponent<LightningCentralPillar>();
    // Stands in for four platforms, each of which would add one pillar; the fourth call starts the
    // blast.
    for (int i = 0; i < 4; ++i) central->AddPillar();
    engine->StepSeconds(1.2);
    EXPECT_EQ(central->doorsBlown(), 1);
    // The left leaf must still fly although the link reported above is unusable.
    EXPECT_FALSE(In<Rigidbody>(door, "DoorLeft")->isKinematic);
}

TEST_F(LightningContentTest, APlatformInALevelWithoutACentralPillarLightsItsPillarOnly) {
    // Spawned without a door on purpose, which brings out the report checked next.
    Spawn("PillarPlatformRed", {0, 0, 4});
    EXPECT_TRUE(Logged("PillarPlatformRed", "no central pillar"));
    // Put at the platform's own position, so it is on the platform from its first frame.
    GameObject* pillar = Spawn("LightningPillarRed", {0, 0, 4});
    engine->StepSeconds(0.2);
    EXPECT_TRUE(pillar->GetComponent<LightningPillar>()->lit());
}

}  // namespace
}  // namespace vm::test
