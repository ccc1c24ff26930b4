// The view effects and small level pieces in a bare level with the real heroes
// and camera: the see-through volume that keeps the controlled hero in view, the
// dissolve, the material switch, the timed spawner, the torch and the stone that
// crushes enemies.

#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy.h"
#include "mechanism_fixture.h"
#include "mechanisms/dissolve_trigger.h"
#include "mechanisms/fade_trigger.h"
#include "mechanisms/golem_destroyer_stone.h"
#include "mechanisms/instantiation_point.h"
#include "mechanisms/switch_material.h"
#include "mechanisms/torch.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_press.h"
#include "ui/change_hero_button.h"

namespace vm::test {
namespace {

// Checks view effects and small level pieces by placing the real heroes near them, stepping the
// engine and reading materials, positions and flags back. The fade tests share the level's one
// fade volume, found in SetUp, and bring a hero under control through its on-screen button so that
// camera and volume follow. Looks are recorded before a hero arrives and compared after she
// leaves, which shows that the original materials return. The remaining tests build or spawn their
// own piece and use the same fixture for heroes and floor.
class ViewEffectsTest : public MechanismTest {
  protected:
    void SetUp() override {
        MechanismTest::SetUp();
        fade = FindObjectOfType<FadeTrigger>();
        ASSERT_NE(fade, nullptr) << "every level carries the fade volume";
    }
    /// Every renderer of a piece drawn with the fade material.
    static bool FadedLook(GameObject* piece) {
        const auto renderers = piece->GetComponentsInChildren<MeshRenderer>();
        // The check for an empty list is needed because all_of is true for no elements, and a
        // piece without renderers would then count as faded.
        return !renderers.empty() &&
               std::all_of(renderers.begin(), renderers.end(), [](const MeshRenderer* r) {
                   return r->material.mode == BlendMode::SeeThrough;
               });
    }
    /// The material names of a piece's renderers, in order.
    static std::vector<std::string> Looks(GameObject* piece) {
        // Name and blend mode are joined in one string, so comparing two lists notices a swapped
        // material, a changed mode and a changed order alike.
        std::vector<std::string> names;
        for (const MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>())
            names.push_back(r->material.name + "/" +
                            std::to_string(static_cast<int>(r->material.mode)));
        return names;
    }
    /// Lays the floor and brings a hero, under control, to `at` with the camera behind.
    void Stand(Hero* hero, Vec3 at) {
        Place(hero, at);
        for (ChangeHeroButton* b : FindObjectsOfType<ChangeHeroButton>(true)) {
            // Control changes through the hero's own button, the way a player does it, and not by
            // setting a field.
            if (b->hero.Get() == hero) b->ChangeHero();
        }
        // Gives the camera time to reach the new hero and the fade volume time to act on what now
        // lies between them.
        engine->StepSeconds(1.5);
    }
    FadeTrigger* fade = nullptr;
};

TEST_F(ViewEffectsTest, TheVolumeLiesMidwayAlongTheLineOfSightTiltedToIt) {
    GameObject* eye = engine->CreateGameObject("Eye");
    const Vec3 hero = nora->transform().position();
    // The eye sits 10 above and 10 behind the hero, so the line of sight rises at 45 degrees and
    // the expected numbers are simple.
    eye->transform().SetPosition(hero + Vec3{0, 10, -10});
    fade->mainCamera = eye;
    fade->SetPosition();
    // Half of (0, 10, -10), added to the hero's position.
    const Vec3 middle = hero + Vec3{0, 5, -5};
    EXPECT_NEAR(glm::distance(fade->transform().position(), middle), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(fade->offsetVector, Vec3{0, 5, -5}), 0, 1e-4f);
    // The volume's local y axis is its long one. Turned by -45 degrees about x it becomes (0,
    // 0.707, -0.707), which points from the hero to the eye.
    const Vec3 along = fade->transform().rotation() * Vec3{0, 1, 0};
    EXPECT_NEAR(glm::distance(along, glm::normalize(Vec3{0, 1, -1})), 0, 1e-4f)
        << "tilted by -45 degrees about x, its length along the line of sight";
    EXPECT_EQ(fade->activeHero.Get(), &nora->gameObject());
}

TEST_F(ViewEffectsTest, ASwitchCarriesTheVolumeToTheNewHeroAtOnce) {
    LayFloor();
    Stand(nora, {0, 0.05f, 0});
    // Taken once the camera has settled behind Nora, so it is the resting offset that Piere must
    // get as well.
    const Vec3 offset = fade->transform().position() - nora->transform().position();
    Place(piere, {8, 0.05f, 4});
    engine->Step();
    for (ChangeHeroButton* b : FindObjectsOfType<ChangeHeroButton>(true)) {
        if (b->hero.Get() == piere) b->ChangeHero();
    }
    // No engine step lies between the button and these checks, so the change itself has to move
    // the volume.
    EXPECT_EQ(fade->activeHero.Get(), &piere->gameObject());
    EXPECT_NEAR(glm::distance(fade->transform().position(), piere->transform().position() + offset),
                0, 1e-3f)
        << "the same offset from the new hero, without a frame's delay";
}

// One piece of scenery and where it stands. The offset counts from the hero's spot, with negative
// z towards the camera.
struct SceneryCase {
    const char* name;
    const char* piece;  // template of Prefabs/Environment
    Vec3 fromHero;
    Vec3 scale;
    bool fades;
};

class SceneryFadeTest : public ViewEffectsTest,
                        public ::testing::WithParamInterface<SceneryCase> {};

TEST_P(SceneryFadeTest, FadesWhatStandsOnTheLineOfSightAndGivesItsLookBack) {
    const SceneryCase& c = GetParam();
    LayFloor();
    const Vec3 spot{0, 0.05f, 0};
    GameObject* piece = Instantiate("Prefabs/Environment/" + std::string(c.piece),
                                    spot + c.fromHero, Quat{1, 0, 0, 0});
    ASSERT_NE(piece, nullptr);
    // Sets the height again: the hero's spot lies 0.05 above the floor, while the scenery should
    // stand on it at 0.
    piece->transform().SetPosition(Vec3{spot.x, 0, spot.z} + c.fromHero);
    piece->transform().SetLocalScale(c.scale);
    // Recorded after placing and scaling but before a hero comes, so this is the piece's own look.
    const auto own = Looks(piece);
    Stand(nora, spot);
    EXPECT_EQ(FadedLook(piece), c.fades);
    // The drawn look and the volume's own record are checked separately, as one could change
    // without the other.
    EXPECT_EQ(fade->IsFaded(*piece), c.fades);
    EXPECT_FALSE(FadedLook(&nora->gameObject())) << "the hero herself is never faded";

    // She walks on; the volume moves past the piece, which is itself again.
    Stand(nora, spot + Vec3{7, 0, 0});
    EXPECT_EQ(Looks(piece), own);
    // The volume must also have dropped its record, not merely restored the materials.
    EXPECT_EQ(fade->fadedCount(), 0u);
}

// The first two stand 1.2 and 1.6 in front of the hero on the camera's side and fade. The third is
// 4 to the side, and the last is 2 beyond her, where it hides nothing.
INSTANTIATE_TEST_SUITE_P(
    Pieces, SceneryFadeTest,
    ::testing::Values(SceneryCase{"TreeBetween", "BroadTree", {0, 0, -1.2f}, {1, 1, 1}, true},
                      SceneryCase{"WallBetween", "RuinWall", {0, 0, -1.6f}, {5, 3.2f, 0.5f}, true},
                      SceneryCase{"TreeBeside", "BroadTree", {4, 0, -1.2f}, {1, 1, 1}, false},
                      SceneryCase{"TreeBehindTheHero", "BroadTree", {0, 0, 2}, {1, 1, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewEffectsTest, SwitchingHeroesRestoresTheOldViewAndFadesTheNew) {
    LayFloor();
    GameObject* first = Spawn("BroadTree", {0, 0, -1.2f});
    // Piere will stand at z 4, so 4 - 1.2 puts this tree as far in front of him as the first is in
    // front of Nora.
    GameObject* second = Spawn("BroadTree", {10, 0, 4 - 1.2f});
    Stand(nora, {0, 0.05f, 0});
    ASSERT_TRUE(FadedLook(first));
    Place(piere, {10, 0.05f, 4});
    engine->Step();
    Stand(piere, {10, 0.05f, 4});
    EXPECT_FALSE(FadedLook(first)) << "Nora is no longer followed";
    EXPECT_TRUE(FadedLook(second));
}

TEST_F(ViewEffectsTest, NothingStaysFadedOnceTheVolumeIsGone) {
    LayFloor();
    GameObject* tree = Spawn("BroadTree", {0, 0, -1.2f});
    const auto own = Looks(tree);
    Stand(nora, {0, 0.05f, 0});
    ASSERT_TRUE(FadedLook(tree));
    fade->gameObject().SetActive(false);
    // Compared without another step, so switching the volume off has to restore the look at once.
    EXPECT_EQ(Looks(tree), own);
}

// ---- Small level pieces ----

TEST_F(ViewEffectsTest, AnInstantiationPointSpawnsEveryIntervalAfterAFullWait) {
    GameObject* point = engine->CreateGameObject("Spawner");
    point->transform().SetPosition({3, 1, 3});
    auto* spawner = point->AddComponent<InstantiationPoint>();
    spawner->objectPrefab.path = "Prefabs/Effects/LightningBurst";
    spawner->instantiationTime = 3;
    // Counts bursts by name, without a parent and within 0.0001 of the spawner, so a burst
    // elsewhere in the level is left out.
    auto count = [&] {
        int n = 0;
        for (GameObject* o : engine->objects()) {
            n += o->name() == "LightningBurst" && o->transform().parent() == nullptr &&
                 glm::distance(o->transform().position(), Vec3{3, 1, 3}) < 1e-4f;
        }
        return n;
    };
    // The burst removes itself after 1.2 s, so each spawn is seen alone.
    const std::pair<double, int> seen[] = {{2.9, 0}, {3.1, 1}, {5.9, 0}, {6.1, 1}, {9.1, 1}};
    double now = 0;
    int spawned = 0;
    for (const auto& [at, shown] : seen) {
        // The list holds absolute times, so only the difference is stepped: 2.9, then 0.2, then
        // 2.8 and so on. The spawn at 3 s is gone by 4.2 s, which is why 5.9 s shows none.
        engine->StepSeconds(at - now);
        now = at;
        EXPECT_EQ(count(), shown) << "at " << at << " s";
        spawned += shown;
    }
    EXPECT_EQ(spawned, 3);
}

TEST_F(ViewEffectsTest, ADissolveRunsFromWholeToItsEndAndSnapsBack) {
    GameObject* statue = engine->CreateGameObject("Statue");
    auto* body = statue->AddComponent<MeshRenderer>();
    // Starts at a value other than 0, so that the reset by InitDissolveMaterial can be seen.
    body->material.SetFloat("_Dissolve", 0.7f);
    auto* dissolve = statue->AddComponent<DissolveTrigger>();
    // The second entry is an empty reference, which the dissolve has to get past without stopping.
    dissolve->listDisolveMaterials = {Ref<MeshRenderer>(body), Ref<MeshRenderer>()};
    dissolve->speed = 0.5f;
    dissolve->max = 1;
    dissolve->InitDissolveMaterial();
    EXPECT_FLOAT_EQ(body->material.dissolve(), 0) << "whole before it starts";
    dissolve->StartDissolveMaterial();
    engine->StepSeconds(1);
    // One second at a speed of 0.5 gives 0.5. After 1.9 s the value is about 0.95, and at 2.0 s it
    // reaches the maximum of 1 and ends.
    EXPECT_NEAR(body->material.dissolve(), 0.5f, 0.03f);
    engine->StepSeconds(0.9);
    EXPECT_GT(body->material.dissolve(), 0.9f);
    EXPECT_TRUE(dissolve->dissolving());
    // Brings the total to 2.1 s, just past the end.
    engine->StepSeconds(0.2);
    EXPECT_FALSE(dissolve->dissolving()) << "about 2 s in all";
    EXPECT_FLOAT_EQ(body->material.dissolve(), 0) << "snapped back whole";
}

TEST_F(ViewEffectsTest, TheDissolveButtonOnScreenStartsTheStatuesDissolve) {
    GameObject* statue =
        Instantiate("Prefabs/Mechanisms/DissolveStatue", Vec3{4, 0, 4}, Quat{1, 0, 0, 0});
    ASSERT_NE(statue, nullptr);
    engine->Step();
    auto* dissolve = statue->GetComponent<DissolveTrigger>();
    auto* body = In<MeshRenderer>(statue, "Statue/Body");
    const auto* box = In<RectTransform>(statue, "DissolveButton/Button");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->anchoredPosition, Vec2(580, -30));
    EXPECT_EQ(box->sizeDelta, Vec2(120, 40));
    EXPECT_FALSE(dissolve->dissolving());
    // The button is addressed by its full path, built from the statue's own, so the press goes to
    // this statue's button.
    PressElement(*engine, statue->transform().Path() + "/DissolveButton/Button");
    engine->StepSeconds(1);
    EXPECT_TRUE(dissolve->dissolving());
    EXPECT_GT(body->material.dissolve(), 0.3f);
    // Head and body are separate renderers, and a single press has to drive both.
    EXPECT_GT(In<MeshRenderer>(statue, "Statue/Head")->material.dissolve(), 0.3f);
}

TEST_F(ViewEffectsTest, ASwitchedSurfaceKeepsItsSwitchedLookUntilTheLastOneLeaves) {
    LayFloor();
    GameObject* rune = engine->CreateGameObject("Rune");
    rune->transform().SetPosition({0, 0.05f, 6});
    rune->AddComponent<BoxCollider>()->isTrigger = true;
    rune->GetComponent<BoxCollider>()->size = {2, 1, 2};
    auto* look = rune->AddComponent<MeshRenderer>();
    // Green tells the two looks apart in the checks below: 0.3 for the surface's own colour and
    // 0.9 for the switched one.
    look->material.color = {0.3f, 0.3f, 0.3f, 1};
    auto* switcher = rune->AddComponent<SwitchMaterial>();
    switcher->switchedMaterial.color = {0.2f, 0.9f, 1, 1};
    // Called by hand once the renderer and both colours are in place.
    switcher->Awake();
    engine->Step();
    Place(nora, {0, 0.05f, 6});
    engine->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(look->material.color.g, 0.9f);
    // The box is 2 wide and 2 deep around (0, 6), so both heroes are inside it together before
    // Nora leaves.
    Place(lamlin, {0.4f, 0.05f, 6.4f});
    engine->StepSeconds(0.3);
    Park(nora);
    engine->StepSeconds(0.3);
    EXPECT_FLOAT_EQ(look->material.color.g, 0.9f) << "Lamlin still stands on it";
    Park(lamlin);
    engine->StepSeconds(0.3);
    // The original colour comes back only after the second departure, so the switch must keep
    // track of who is still inside.
    EXPECT_FLOAT_EQ(look->material.color.g, 0.3f);
}

TEST_F(ViewEffectsTest, ATorchBurnsWithItsLightPutOut) {
    GameObject* torch = Spawn("Torch", {2, 0, 2});
    auto* flame = In<Torch>(torch, "Flame");
    ASSERT_NE(flame, nullptr);
    // The light component is off while its object stays active, so the torch is not simply hidden.
    EXPECT_FALSE(flame->GetComponent<Light>()->enabled());
    EXPECT_TRUE(flame->gameObject().activeInHierarchy()) << "the flame itself still shows";
}

enum class Struck { Enemy, Hero };

struct StoneCase {
    const char* name;
    Struck who;
};

class DestroyerStoneTest : public ViewEffectsTest,
                           public ::testing::WithParamInterface<StoneCase> {};

TEST_P(DestroyerStoneTest, CrushesEnemiesWhateverTheirHealthAndSparesHeroes) {
    LayFloor();
    GameObject* stone = Spawn("GolemDestroyerStone", {0, 0, 0});
    ASSERT_NE(stone->GetComponent<GolemDestroyerStone>(), nullptr);
    if (GetParam().who == Struck::Enemy) {
        // Created well away from the stone, so it is alive and has run a step before it is brought
        // into reach.
        GameObject* golem =
            Instantiate("Prefabs/Enemies/StoneGolem", Vec3{12, 0.05f, 12}, Quat{1, 0, 0, 0});
        ASSERT_NE(golem, nullptr);
        auto* enemy = golem->GetComponent<Enemy>();
        // Far more health than ordinary damage would use up in 0.3 s, so the death has to come
        // from the stone ignoring health.
        enemy->health = 100000;
        engine->Step();
        golem->transform().SetPosition({1.3f, 0.05f, 0});
        engine->StepSeconds(0.3);
        EXPECT_TRUE(enemy->IsDead());
    } else {
        const float before = piere->health;
        Place(piere, {1.3f, 0.05f, 0});
        engine->StepSeconds(0.3);
        EXPECT_FALSE(piere->IsDying());
        // Piere stands at the same spot as the golem for the same time, and his health must not
        // change at all.
        EXPECT_FLOAT_EQ(piere->health, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Victims, DestroyerStoneTest,
                         ::testing::Values(StoneCase{"AGolem", Struck::Enemy},
                                           StoneCase{"Piere", Struck::Hero}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
