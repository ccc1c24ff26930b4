// The collider and the renderer of one object speak of the same box type, so a
// file that needs both (a crate that is drawn and collides) compiles.

#include <gtest/gtest.h>

#include "platform/core/bounds.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

::testing::AssertionResult SameBox(const Bounds& got, const Bounds& want) {
    // The tolerance bounds the distance between matching corners, not each coordinate, and absorbs
    // the rounding of rotations.
    const float tolerance = 1e-4f;
    if (glm::length(got.min - want.min) <= tolerance &&
        glm::length(got.max - want.max) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.min.x << ", " << got.min.y << ", " << got.min.z << ")-(" << got.max.x
           << ", " << got.max.y << ", " << got.max.z << "), want (" << want.min.x << ", "
           << want.min.y << ", " << want.min.z << ")-(" << want.max.x << ", " << want.max.y << ", "
           << want.max.z << ")";
}

using BoundsTest = EngineTest;

// The turn and the uneven scale make the world box differ from the local one, so both components
// must apply the whole transform to agree.
TEST_F(BoundsTest, ADrawnCrateAndItsColliderAgreeOnTheirBox) {
    GameObject* crate = engine->CreateGameObject("Crate");
    crate->transform().SetPosition({2, 1, -3});
    crate->transform().SetRotation(EulerToQuat({0, 30, 0}));
    crate->transform().SetLocalScale({1, 2, 0.5f});
    auto* box = crate->AddComponent<BoxCollider>();
    auto* view = crate->AddComponent<MeshRenderer>();
    EXPECT_TRUE(SameBox(box->bounds(), view->worldBounds()));
    EXPECT_TRUE(box->bounds().Contains({2, 1, -3}));
}

TEST(BoundsShapeTest, TouchingBoxesIntersectAndTurnedBoxesGrow) {
    const Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    // The boxes share only the plane x = 0.5, and that counts as meeting; a gap of 0.01 does not.
    EXPECT_TRUE(unit.Intersects({{0.5f, 0, 0}, {1, 1, 1}}));
    EXPECT_FALSE(unit.Intersects({{0.51f, 0, 0}, {1, 1, 1}}));
    const Bounds turned = unit.Transformed(glm::mat4_cast(EulerToQuat({0, 45, 0})));
    // Turned by 45 degrees about y, the box reaches half the diagonal of its square base:
    // sqrt(0.25 + 0.25), about 0.707. The height stays as it was.
    EXPECT_NEAR(turned.extents().x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(turned.extents().y, 0.5f, 1e-4f);
    EXPECT_TRUE(SameBox(turned, {-turned.extents(), turned.extents()}));
}

TEST(Bounds, AMovedBoxHoldsItsEightCornersAndItsPivot) {
    const Bounds box{{1, 2, -3}, {2, 5, -1}};
    const Mat4 m = glm::translate(Mat4(1), Vec3(4, -1, 2)) *
                   glm::mat4_cast(EulerToQuat({20, 70, -35})) *
                   glm::scale(Mat4(1), Vec3(2, 0.5f, 1.5f));
    // The hull starts from the matrix's translation, (4, -1, 2), which is where the local origin
    // lands. The box itself lies away from that origin, so Transformed must take the pivot in
    // besides the corners.
    Bounds hull{Vec3(m[3]), Vec3(m[3])};
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks min or max on one axis: i = 5 sets bits 0 and 2 and gives (2, 2,
        // -1).
        const Vec3 corner{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                          (i & 4) ? box.max.z : box.min.z};
        hull.Encapsulate(Vec3(m * Vec4(corner, 1)));
    }
    const Bounds moved = box.Transformed(m);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(moved.min[axis], hull.min[axis], 1e-4f) << axis;
        EXPECT_NEAR(moved.max[axis], hull.max[axis], 1e-4f) << axis;
    }
}

}  // namespace
}  // namespace vm::test
