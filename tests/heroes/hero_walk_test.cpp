// The heroes' walk as the game plays it: the real hero templates on the level's
// physics, one movement step per physics step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heroes/hero.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/template_library.h"
#include "support/engine_fixture.h"

namespace vm::test {

/// Plays the movement state's part: one HeroMove per physics step.
class HeroWalker : public Component {
  public:
    Vec2 direction{0};
    void FixedUpdate() override {
        if (Hero* hero = GetComponent<Hero>()) hero->HeroMove(direction);
    }
};
VM_REGISTER_COMPONENT(HeroWalker, vm::Component)

namespace {

struct WalkCase {
    const char* hero;
    float speed;
};

class HeroWalkTest : public EngineTest, public ::testing::WithParamInterface<WalkCase> {
  protected:
    void Block(const char* name, Vec3 center, Vec3 size) {
        GameObject* o = engine->CreateGameObject(name);
        o->SetLayer(kGroundLayer);
        o->transform().SetPosition(center);
        o->AddComponent<BoxCollider>()->size = size;
    }
    /// The hero of the case standing at `at`, settled on what is below it.
    Hero* Place(Vec3 at) {
        GameObject* o =
            Instantiate(std::string("Prefabs/Heroes/") + GetParam().hero, at, Quat{1, 0, 0, 0});
        walker_ = o->AddComponent<HeroWalker>();
        for (int i = 0; i < 30; ++i) PhysicsStep();
        return o->GetComponent<Hero>();
    }
    /// Exactly one physics step per frame, so each frame is one movement step.
    void PhysicsStep() {
        engine->time().fixedAccumulator = 0;
        engine->RunFrame(Time::fixedDeltaTime());
    }
    /// Where the hero stands after each of `steps` movement steps toward `direction`.
    std::vector<Vec3> Walk(Hero& hero, Vec2 direction, int steps) {
        walker_->direction = direction;
        std::vector<Vec3> path;
        for (int i = 0; i < steps; ++i) {
            PhysicsStep();
            path.push_back(hero.transform().position());
        }
        walker_->direction = Vec2{0};
        return path;
    }
    static float Flat(Vec3 d) { return glm::length(Vec2{d.x, d.z}); }

    static constexpr int kGroundLayer = 9;
    static constexpr int kSteps = 50;
    HeroWalker* walker_ = nullptr;
};

TEST_P(HeroWalkTest, OnFlatGroundEveryStepIsTheHerosSpeed) {
    Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    Hero* hero = Place({0, 0, 0});
    ASSERT_FLOAT_EQ(hero->GetSpeed(), GetParam().speed);
    // Straight along an axis and on a slant, where a turn is still under way.
    for (const Vec2 direction : {Vec2{1, 0}, Vec2{-0.6f, 0.8f}}) {
        SCOPED_TRACE(testing::Message() << "toward " << direction.x << ", " << direction.y);
        Vec3 last = hero->transform().position();
        const Vec3 start = last;
        for (const Vec3& p : Walk(*hero, direction, kSteps)) {
            EXPECT_NEAR(Flat(p - last), GetParam().speed, GetParam().speed * 0.02f);
            last = p;
        }
        EXPECT_NEAR(Flat(last - start), GetParam().speed * kSteps,
                    GetParam().speed * kSteps * 0.01f);
        EXPECT_NEAR(last.y, start.y, 0.01f) << "the walk neither sinks nor lifts";
        // Released, the hero stops where the last step left it.
        PhysicsStep();
        EXPECT_LT(Flat(hero->transform().position() - last), 1e-3f);
    }
}

TEST_P(HeroWalkTest, AWallStillStopsTheWalk) {
    Block("Floor", {0, -0.5f, 0}, {60, 1, 60});
    Block("Wall", {3, 1, 0}, {0.5f, 2, 10});
    Hero* hero = Place({0, 0, 0});
    const std::vector<Vec3> path = Walk(*hero, {1, 0}, kSteps);
    const float face = 3 - 0.25f;
    EXPECT_LT(path.back().x, face) << "the hero does not pass through";
    EXPECT_GT(path.back().x, face - 0.6f) << "the hero walks up to the wall";
    EXPECT_NEAR(path.back().x, path[path.size() - 10].x, 0.01f) << "and stays there";
}

TEST_P(HeroWalkTest, WalkingOffALedgeFalls) {
    Block("Ledge", {-2, -0.5f, 0}, {4, 1, 4});  // ends at x = 0
    Hero* hero = Place({-1, 0, 0});
    const std::vector<Vec3> path = Walk(*hero, {1, 0}, kSteps);
    // Off the edge within a few steps, then most of a second of falling.
    const float stepsToTheEdge = 1.5f / GetParam().speed;
    const float fallTime = (kSteps - stepsToTheEdge) * Time::fixedDeltaTime();
    const float freeFall = 0.5f * -Physics::gravity().y * fallTime * fallTime;
    EXPECT_LT(path.back().y, -0.5f * freeFall) << "gravity keeps acting during the walk";
    EXPECT_NEAR(path.back().x - path.front().x, GetParam().speed * (kSteps - 1),
                GetParam().speed * 2)
        << "and the walk goes on in the air";
}

INSTANTIATE_TEST_SUITE_P(EachHero, HeroWalkTest,
                         ::testing::Values(WalkCase{"Alienor", 0.15f}, WalkCase{"Piere", 0.1f},
                                           WalkCase{"Lambert", 0.12f}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             return std::string(info.param.hero);
                         });

}  // namespace
}  // namespace vm::test
