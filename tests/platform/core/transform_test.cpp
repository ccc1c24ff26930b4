/*
 * Tests the transform hierarchy: composing and solving poses, reparenting, paths, sibling order
 * and rotation. The tests share a parent at (1, 2, 3), turned 90 degrees about y and scaled by 2,
 * with one child under it. Because the parent moves, turns and scales, a step left out of the
 * conversion between local and world space gives a visibly wrong number.
 */
#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/engine.h"

namespace vm::test {
namespace {

::testing::AssertionResult Near(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    // Compares the straight-line distance, not each component. Angles are compared as plain
    // numbers, so 180 and -180 do not match. A NaN fails, since the comparison is then false.
    if (glm::length(got - want) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

class TransformTest : public CoreTest {
  protected:
    void SetUp() override {
        // The base set-up must come first, because the objects below are made in its engine.
        CoreTest::SetUp();
        parent = &engine->CreateGameObject("Parent")->transform();
        parent->SetLocalPosition({1, 2, 3});
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->SetLocalScale(Vec3(2));
        child = &engine->CreateGameObject("Child", parent)->transform();
    }
    // Both transforms belong to the engine's objects; the fixture only points at them.
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, AChildsWorldPoseComposesItsParents) {
    child->SetLocalPosition({1, 0, 0});
    child->SetLocalEulerAngles({0, 90, 0});
    // Scaled by 2, turned to face +x: the child's +x lands on the parent's -z.
    EXPECT_TRUE(Near(child->position(), {1, 2, 1}));
    // Forward is local +z, and the two 90 degree turns add up to 180, so it faces world -z.
    EXPECT_TRUE(Near(child->forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child->lossyScale(), Vec3(2)));
    EXPECT_TRUE(Near(child->eulerAngles(), {0, 180, 0}, 1e-3f));
}

TEST_F(TransformTest, SettingAWorldPoseSolvesTheLocalOne) {
    child->SetPosition({1, 2, 1});
    child->SetRotation(EulerToQuat({0, 180, 0}));
    // The world offset from the parent is (0, 0, -2); undoing the turn gives (2, 0, 0) and undoing
    // the scale gives (1, 0, 0).
    EXPECT_TRUE(Near(child->localPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(child->localEulerAngles(), {0, 90, 0}, 1e-3f));
    EXPECT_TRUE(Near(child->InverseTransformPoint(child->TransformPoint({3, -1, 2})), {3, -1, 2}));
}

TEST_F(TransformTest, MovingAParentMovesItsChildAndBumpsItsVersion) {
    child->SetLocalPosition({1, 0, 0});
    // Without this read there would be no cached matrix to go stale, and a missed invalidation
    // could pass unnoticed.
    const Vec3 before = child->position();  // caches the world matrix
    const uint64_t version = child->version();
    parent->SetPosition({0, 0, 0});
    EXPECT_GT(child->version(), version);
    EXPECT_TRUE(Near(child->position(), before - Vec3(1, 2, 3)));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    Transform* loose = &engine->CreateGameObject("Loose")->transform();
    loose->SetPosition({5, 0, -1});
    loose->SetRotation(EulerToQuat({10, 45, 0}));
    loose->SetLocalScale({1, 3, 1});
    const Vec3 forward = loose->forward();
    // Keeping the world pose under a scale of 2 means halving the local scale, to (0.5, 1.5, 0.5).
    // The inherited scale is uniform, so the turn between the two adds no shear.
    loose->SetParent(child, true);
    EXPECT_EQ(loose->parent(), child);
    EXPECT_TRUE(Near(loose->position(), {5, 0, -1}));
    EXPECT_TRUE(Near(loose->forward(), forward));
    EXPECT_TRUE(Near(loose->lossyScale(), {1, 3, 1}));
    loose->SetParent(nullptr, true);
    EXPECT_TRUE(Near(loose->position(), {5, 0, -1}));
    // With no parent, local and world scale are the same again, so the halving must have been
    // undone.
    EXPECT_TRUE(Near(loose->localScale(), {1, 3, 1}));
}

TEST_F(TransformTest, ReparentingWithoutKeepingMovesWithTheNewParent) {
    Transform* loose = &engine->CreateGameObject("Loose")->transform();
    loose->SetLocalPosition({1, 0, 0});
    loose->SetParent(parent, false);
    // The local position is kept as it was, so the world position jumps from (1, 0, 0) to (1, 2,
    // 1).
    EXPECT_TRUE(Near(loose->localPosition(), {1, 0, 0}));
    EXPECT_TRUE(Near(loose->position(), {1, 2, 1}));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivatesInTheHierarchy) {
    GameObject& hidden = *engine->CreateGameObject("Hidden");
    hidden.SetActive(false);
    child->SetParent(&hidden.transform());
    // The object's own flag is untouched; only the state worked out through its ancestors changes,
    // which is why detaching it brings it back.
    EXPECT_TRUE(child->gameObject().activeSelf());
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    child->SetParent(nullptr);
    EXPECT_TRUE(child->gameObject().activeInHierarchy());
}

TEST_F(TransformTest, PathsFindDescendantsAndNameTheRoute) {
    Transform* hand = &engine->CreateGameObject("Hand", child)->transform();
    EXPECT_EQ(parent->Find("Child/Hand"), hand);
    EXPECT_EQ(parent->Find("."), parent);
    EXPECT_EQ(hand->Find("../.."), parent);
    EXPECT_EQ(parent->Find("Child/Foot"), nullptr);
    // A full path begins with the root's name, while Find starts below the transform it is called
    // on.
    EXPECT_EQ(hand->Path(), "Parent/Child/Hand");
    EXPECT_EQ(engine->FindObjectByPath("Parent/Child/Hand"), &hand->gameObject());
    EXPECT_EQ(&hand->root(), parent);
    EXPECT_TRUE(hand->IsChildOf(*parent));
    EXPECT_FALSE(parent->IsChildOf(*hand));
}

TEST_F(TransformTest, SiblingOrderCanChange) {
    Transform* second = &engine->CreateGameObject("Second", parent)->transform();
    Transform* third = &engine->CreateGameObject("Third", parent)->transform();
    // The order was child, second, third; moving the last to the front shifts the other two back
    // by one.
    third->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), third);
    EXPECT_EQ(parent->GetChild(1), child);
    EXPECT_EQ(parent->GetChild(2), second);
    EXPECT_EQ(second->GetSiblingIndex(), 2u);
}

TEST_F(TransformTest, RotateTurnsAboutLocalOrWorldAxes) {
    child->SetLocalEulerAngles({0, 0, 0});
    // Local +x of the child is the parent's +x, which faces world -z.
    child->Rotate({90, 0, 0});
    // Forward starts as world +x. A turn about world x would leave it there, so pointing down
    // shows that the local axis was used.
    EXPECT_TRUE(Near(child->forward(), {0, -1, 0}));
    child->SetLocalEulerAngles({0, 0, 0});
    child->Rotate({0, 90, 0}, true);
    // The world turn adds to the parent's 90 degrees, making 180.
    EXPECT_TRUE(Near(child->forward(), {0, 0, -1}));
}

TEST_F(TransformTest, LookAtFacesTheTarget) {
    child->SetPosition({0, 0, 0});
    child->LookAt({0, 0, -4});
    // The target is given in world space, so the parent's own turn has to be taken out of the
    // child's local rotation.
    EXPECT_TRUE(Near(child->forward(), {0, 0, -1}));
    EXPECT_TRUE(Near(child->up(), {0, 1, 0}));
}

}  // namespace
}  // namespace vm::test
