#pragma once
// A bare level (tests/fixtures/mechanisms, Level80) with the three real heroes
// parked in a corner and the level's managers; mechanisms are spawned from their
// real templates, and a floor is laid around them with a well under every plate,
// so a hero goes down with the plate it stands on.

#include <algorithm>
#include <string>
#include <vector>

#include "heroes/active_hero.h"
#include "heroes/alienor_the_messenger.h"
#include "heroes/lambert_the_wizard.h"
#include "heroes/piere_the_blacksmith.h"
#include "mechanisms/tile_button_open_door.h"
#include "mechanisms/tile_button_simple.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/template_library.h"
#include "support/level_fixture.h"

namespace vm::test {

/// Walks a hero the way its movement state does: one HeroMove per physics step.
class MechanismWalker : public Component {
  public:
    Vec2 direction{0};
    void FixedUpdate() override {
        if (direction == Vec2{0}) return;
        if (Hero* hero = GetComponent<Hero>()) hero->HeroMove(direction);
    }
};

class MechanismTest : public FixtureLevelTest {
  protected:
    MechanismTest() : FixtureLevelTest("mechanisms") {}
    void SetUp() override {
        FixtureLevelTest::SetUp();
        Open(Scene());
        nora = FindObjectOfType<AlienorTheMessenger>();
        piere = FindObjectOfType<PiereTheBlacksmith>();
        lamlin = FindObjectOfType<LambertTheWizard>();
        ASSERT_TRUE(nora && piere && lamlin);
        engine->StepSeconds(0.2);
    }
    virtual std::string Scene() const { return "Level80"; }

    /// A template of Prefabs/Environment at a point; its first frame has run.
    GameObject* Spawn(const std::string& name, Vec3 at = Vec3{0}) {
        GameObject* o = Instantiate("Prefabs/Environment/" + name, at, Quat{1, 0, 0, 0});
        EXPECT_NE(o, nullptr) << name;
        engine->Step();
        return o;
    }

    struct Hole {
        float x0, x1, z0, z1;
    };
    /// The floor (layer 9, top at 0) over ±`half` around the origin, with a well
    /// of `depth` under every plate of the level and bottomless `gaps`.
    void LayFloor(std::vector<Hole> gaps = {}, float half = 24, float depth = 0.6f) {
        std::vector<Hole> holes = std::move(gaps);
        auto addHole = [&](const Component& plate) {
            const auto* box = plate.GetComponent<BoxCollider>();
            const Vec3 p = plate.transform().position();
            const Vec3 s = box ? box->size * 0.5f + Vec3{0.05f} : Vec3{0.75f};
            holes.push_back({p.x - s.x, p.x + s.x, p.z - s.z, p.z + s.z});
            Block({p.x, -depth - 0.5f, p.z}, {s.x * 2, 1, s.z * 2});
        };
        for (auto* t : FindObjectsOfType<TileButtonSimple>()) addHole(*t);
        for (auto* t : FindObjectsOfType<TileButtonOpenDoor>()) addHole(*t);
        std::vector<float> xs{-half, half};
        for (const Hole& h : holes) xs.insert(xs.end(), {h.x0, h.x1});
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            const float xa = xs[i], xb = xs[i + 1];
            if (xb - xa < 1e-4f) continue;
            std::vector<std::pair<float, float>> cuts;
            for (const Hole& h : holes) {
                if (h.x0 < xb - 1e-4f && h.x1 > xa + 1e-4f) cuts.emplace_back(h.z0, h.z1);
            }
            std::sort(cuts.begin(), cuts.end());
            float z = -half;
            for (auto [z0, z1] : cuts) {
                if (z0 > z) Block({(xa + xb) / 2, -0.5f, (z + z0) / 2}, {xb - xa, 1, z0 - z});
                z = std::max(z, z1);
            }
            if (half > z) Block({(xa + xb) / 2, -0.5f, (z + half) / 2}, {xb - xa, 1, half - z});
        }
        engine->Step();
    }

    /// Puts a hero at a point at once, at rest.
    void Place(Hero* hero, Vec3 at) {
        hero->transform().SetPosition(at);
        if (auto* body = hero->GetComponent<Rigidbody>()) body->SetVelocity(Vec3{0});
    }
    /// Every hero back in the far corner.
    void Park(Hero* hero) {
        const float x = hero == nora ? -38.f : hero == piere ? -36.f : -34.f;
        Place(hero, {x, 0.05f, hero == piere ? -34.f : -38.f});
    }
    /// Walks a hero (never the controlled one, whose controller moves it) toward
    /// `direction` for `seconds`.
    void Walk(Hero* hero, Vec2 direction, double seconds) {
        if (ActiveHero::Instance && ActiveHero::Instance->activeHero.Get() == hero) {
            ActiveHero::Instance->SetActiveHero(hero == nora ? static_cast<Hero*>(lamlin) : nora);
        }
        auto* walker = hero->GetComponent<MechanismWalker>();
        if (!walker) walker = hero->gameObject().AddComponent<MechanismWalker>();
        walker->direction = direction;
        engine->StepSeconds(seconds);
        walker->direction = Vec2{0};
        engine->StepSeconds(0.1);
    }
    /// The clip names played since the last call.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& s : engine->journal().sounds) names.push_back(s.clip);
        engine->journal().sounds.clear();
        return names;
    }
    static int Count(const std::vector<std::string>& sounds, const std::string& clip) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }
    template <class T>
    static T* In(GameObject* root, const std::string& path = "") {
        Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }

    AlienorTheMessenger* nora = nullptr;
    PiereTheBlacksmith* piere = nullptr;
    LambertTheWizard* lamlin = nullptr;

  private:
    void Block(Vec3 center, Vec3 size) {
        GameObject* o = engine->CreateGameObject("FloorPiece");
        o->SetLayer(9);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
    }
};

}  // namespace vm::test
