// A part's world box and normal matrix are kept between frames and must follow every
// change that moves or reshapes it, its parents' included.

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// Holds a renderer one unit to the side of a parent object, so that changes to either can be
// tried. The engine owns both objects, and the pointers are good for one test.
class MeshRendererPlaceTest : public EngineTest {
  protected:
    void SetUp() override {
        // The base creates the engine, so it has to run before any object is made.
        EngineTest::SetUp();
        holder = engine->CreateGameObject("Holder");
        GameObject* part = engine->CreateGameObject("Part");
        part->transform().SetParent(&holder->transform(), false);
        part->transform().SetLocalPosition({1, 0, 0});
        shape = part->AddComponent<MeshRenderer>();
    }
    /// What the box and the normal matrix are, worked out afresh.
    void ExpectFresh(const char* what) const {
        // The expected values are computed from the current world matrix and never from anything
        // the renderer keeps, so a stale box or normal matrix shows up as a difference.
        const Mat4& world = shape->transform().localToWorldMatrix();
        const Bounds want = PrimitiveBounds(shape->mesh).Transformed(world);
        const Bounds got = shape->worldBounds();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got.min[i], want.min[i], 1e-5f) << what;
            EXPECT_NEAR(got.max[i], want.max[i], 1e-5f) << what;
        }
        // Normals need the inverse transpose, because under uneven scale the plain matrix would
        // tilt them off their surface. Translation plays no part, hence the 3 × 3 cut.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
        const glm::mat3 kept = shape->normalMatrix();
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(kept[c][r], normal[c][r], 1e-5f) << what;
        }
    }
    GameObject* holder = nullptr;
    MeshRenderer* shape = nullptr;
};

TEST_F(MeshRendererPlaceTest, KeptBoxAndNormalsFollowEveryChange) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing. They get the shape
        // and its holder as arguments.
        void (*change)(MeshRenderer& shape, GameObject& holder);
    };
    const Case cases[] = {
        {"moved",
         [](MeshRenderer& s, GameObject&) {
             s.transform().SetPosition({4, 2, -3});
         }},
        {"turned",
         [](MeshRenderer& s, GameObject&) {
             s.transform().SetEulerAngles({0, 40, 10});
         }},
        {"stretched",
         [](MeshRenderer& s, GameObject&) {
             s.transform().SetLocalScale({3, 0.5f, 1});
         }},
        {"its holder moved",
         [](MeshRenderer&, GameObject& h) {
             // The part itself is not touched. It stood at (4, 2, -3) under a holder at the
             // origin, so it must now be found at (-2, 3, -1).
             h.transform().SetPosition({-6, 1, 2});
         }},
        {"its holder turned and stretched",
         [](MeshRenderer&, GameObject& h) {
             h.transform().SetEulerAngles({30, 0, 0});
             // Uneven scale on the parent of a turned child shears it, so its matrix can no longer
             // be rebuilt from one position, rotation and scale.
             h.transform().SetLocalScale({1, 2, 4});
         }},
        {"taken off its holder",
         [](MeshRenderer& s, GameObject&) { s.transform().SetParent(nullptr, false); }},
        {"given another shape",
         [](MeshRenderer& s, GameObject&) { s.mesh = PrimitiveType::Cylinder; }},
    };
    // The changes add up: each case starts from the state the one before left, so their order
    // matters.
    for (const Case& c : cases) {
        // Reading the values here fills whatever the renderer keeps. Without it the read after the
        // change could be the first, and a missed update would go unnoticed.
        ExpectFresh(c.what);  // kept from before the change
        c.change(*shape, *holder);
        ExpectFresh(c.what);
    }
}

}  // namespace
}  // namespace vm::test
