// What a player sees of a blow and of a death, on every kind of the roster: the
// model flashes and recoils and settles back exactly; a dead body falls, then
// dissolves before it is removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/boss.h"
#include "enemies/enemy_arena_fixture.h"
#include "enemies/energy_sphere.h"
#include "platform/render/mesh_renderer.h"
#include "platform/resources/resources.h"

namespace vm::test {
namespace {

/// Every kind that has a template of its own in Prefabs/Enemies.
std::vector<std::string> AllKinds() {
    std::vector<std::string> kinds;
    for (const auto& entry :
         std::filesystem::directory_iterator(DefaultAssetRoot() / "Prefabs/Enemies")) {
        if (entry.path().extension() == ".json") kinds.push_back(entry.path().stem().string());
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

/// What the model's parts look like at one moment.
struct Look {
    std::vector<Color> emission;
    std::vector<float> dissolve;
    Vec3 modelPosition{0};
    Quat modelRotation{1, 0, 0, 0};
};

Look LookOf(const Enemy& enemy) {
    Look look;
    Transform* model = enemy.transform().Find("Model");
    if (!model) return look;
    look.modelPosition = model->localPosition();
    look.modelRotation = model->localRotation();
    for (const MeshRenderer* r : model->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
        look.emission.push_back(r->material.emission);
        look.dissolve.push_back(r->material.dissolve());
    }
    return look;
}

/// How much light the parts give off, on average (some kinds have glowing eyes).
float Glow(const Look& look) {
    float sum = 0;
    for (const Color& c : look.emission) sum += (c.r + c.g + c.b) / 3;
    return look.emission.empty() ? 0 : sum / static_cast<float>(look.emission.size());
}

float LeastDissolved(const Look& look) {
    float least = 1;
    for (float d : look.dissolve) least = std::min(least, d);
    return look.dissolve.empty() ? 0 : least;
}

class EnemyFeedbackTest : public EnemyArenaTest {
  protected:
    /// A kind standing still in the open, away from the heroes.
    Enemy* Still(const std::string& kind) {
        Enemy* enemy = Spawn(kind, {10, 0.05f, 10});
        if (!enemy) return nullptr;
        if (auto* ai = AIOf(enemy)) ai->SetEnabled(false);
        engine->StepSeconds(0.1);
        return enemy;
    }
};

TEST_F(EnemyFeedbackTest, EveryKindFlashesAndRecoilsOnABlowAndSettlesBackExactly) {
    for (const std::string& kind : AllKinds()) {
        SCOPED_TRACE(kind);
        Enemy* enemy = Still(kind);
        ASSERT_NE(enemy, nullptr);
        const Look before = LookOf(*enemy);
        ASSERT_FALSE(before.emission.empty()) << "a model of parts to be seen";

        enemy->DecreaseHealth(1);
        engine->Step();
        const Look struck = LookOf(*enemy);
        EXPECT_GT(Glow(struck), Glow(before) + 0.3f) << "the blow lights the model";
        EXPECT_GT(glm::distance(struck.modelPosition, before.modelPosition), 0.05f)
            << "and knocks it back";

        // A second blow in the middle of the first starts it afresh and still settles.
        engine->StepSeconds(0.06);
        enemy->DecreaseHealth(1);
        engine->StepSeconds(EnemyBody::kFlashSeconds + 0.1);
        const Look after = LookOf(*enemy);
        EXPECT_EQ(after.emission, before.emission);
        EXPECT_EQ(after.modelPosition, before.modelPosition);
        EXPECT_EQ(after.modelRotation, before.modelRotation);
        EXPECT_FLOAT_EQ(enemy->body().flashStrength(), 0);
        Destroy(&enemy->gameObject());
        engine->Step();
    }
}

TEST_F(EnemyFeedbackTest, EveryKindFallsThenDissolvesBeforeItsBodyIsRemoved) {
    for (const std::string& kind : AllKinds()) {
        SCOPED_TRACE(kind);
        Enemy* enemy = Still(kind);
        ASSERT_NE(enemy, nullptr);
        const bool sphere = dynamic_cast<EnergySphere*>(enemy) != nullptr;
        Ref<GameObject> body = &enemy->gameObject();
        const float height = enemy->transform().position().y;
        enemy->Death();
        if (dynamic_cast<Boss*>(enemy)) {
            // The boss does not dissolve: it sinks through the floor and stays below it.
            engine->StepSeconds(1);
            EXPECT_LT(enemy->transform().position().y, height - 0.5f);
            EXPECT_EQ(LeastDissolved(LookOf(*enemy)), 0);
            Destroy(&enemy->gameObject());  // before its win stops the level's time
            engine->Step();
            continue;
        }
        engine->StepSeconds(0.5);
        if (!sphere) {
            // The fall comes first, whole.
            EXPECT_EQ(StateOf(enemy), "Die");
            EXPECT_EQ(LeastDissolved(LookOf(*enemy)), 0);
            engine->StepSeconds(Enemy::kDissolveDelay - 0.55);
            EXPECT_EQ(LeastDissolved(LookOf(*enemy)), 0);
            engine->StepSeconds(0.45);
        } else {
            // A sphere has no fall: it fades while its lightning crackles.
            engine->StepSeconds(0.1);
        }
        ASSERT_TRUE(body);
        const float halfway = LeastDissolved(LookOf(*enemy));
        EXPECT_GT(halfway, 0.2f);
        EXPECT_LT(halfway, 0.9f);
        bool nearlyGone = false;
        while (body) {
            nearlyGone = LeastDissolved(LookOf(*enemy)) > 0.9f;
            engine->Step();
        }
        EXPECT_TRUE(nearlyGone) << "all but gone in its last frame";
    }
}

}  // namespace
}  // namespace vm::test
