/*
 * Casts rays and overlap spheres into a fixed row of three boxes and checks what they find under
 * different layer masks, trigger settings and reaches. The two parameterized tests run tables of
 * cases; the others look at the details of a hit and at objects changed just before a query. No
 * test steps the engine, so queries must see the scene as it stands at the time of the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_fixture.h"

namespace vm::test {
namespace {

// Along +z from the origin: a trigger on layer 2 at z=3, a wall on layer 1 at
// z=6, a wall on layer 0 at z=9.
class QueryTest : public PhysicsTest {
  protected:
    // Each box is 1 m deep, so along the ray they cover z 2.5 to 3.5, 5.5 to 6.5 and 8.5 to 9.5.
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* zone = Box("Zone", {0, 0, 3}, {2, 2, 1}, 2);
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        Box("Near", {0, 0, 6}, {2, 2, 1}, 1);
        Box("Far", {0, 0, 9}, {2, 2, 1}, 0);
    }
    // Keeps the order of the hits, so comparing the names also checks that they come nearest
    // first.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& h : hits) out.push_back(h.gameObject->name());
        return out;
    }
};

// One query and what it must give, both as a single nearest hit and as the full list.
struct RayCase {
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* nearest;  // "" for no hit
    std::vector<std::string> all;
};

class RayCaseTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCaseTest, NearestAndAllFollowTheMaskAndTheTriggerSwitch) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    // The hit is read only when the ray found something; otherwise an empty name stands in for it.
    const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(any ? hit.gameObject->name() : std::string(), c.nearest);
    // The same ray again, so both calls must treat the mask, the triggers and the distance alike.
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)),
              c.all);
}

// The mask 0b101 holds layers 0 and 2, so it sees Zone and Far but not Near on layer 1. The reach
// of 5 stops short of Near's face at 5.5, and with triggers ignored nothing else is in the way. No
// box is on layer 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, RayCaseTest,
    ::testing::Values(RayCase{"Everything",
                              LayerMask::Everything(),
                              QueryTriggers::Collide,
                              kInfiniteDistance,
                              "Zone",
                              {"Zone", "Near", "Far"}},
                      RayCase{"IgnoringTriggers",
                              LayerMask::Everything(),
                              QueryTriggers::Ignore,
                              kInfiniteDistance,
                              "Near",
                              {"Near", "Far"}},
                      RayCase{"DefaultSeesTriggers",
                              LayerMask::Everything(),
                              QueryTriggers::Default,
                              kInfiniteDistance,
                              "Zone",
                              {"Zone", "Near", "Far"}},
                      RayCase{"MaskSkipsNearWall",
                              LayerMask{0b101},
                              QueryTriggers::Collide,
                              kInfiniteDistance,
                              "Zone",
                              {"Zone", "Far"}},
                      RayCase{"OnlyLayerZero",
                              LayerMask::Only(0),
                              QueryTriggers::Collide,
                              kInfiniteDistance,
                              "Far",
                              {"Far"}},
                      RayCase{
                          "TooShort", LayerMask::Everything(), QueryTriggers::Ignore, 5.0f, "", {}},
                      RayCase{"NothingInMask",
                              LayerMask{1u << 7},
                              QueryTriggers::Collide,
                              kInfiniteDistance,
                              "",
                              {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, HitCarriesPointNormalAndDistance) {
    RaycastHit hit;
    // Starts off-centre, so a hit point taken from the middle of the box would show in x.
    ASSERT_TRUE(Physics::Raycast({0.3f, 0.2f, 0}, {0, 0, 1}, hit, 100, LayerMask::Everything(),
                                 QueryTriggers::Ignore));
    // The wall's centre at 6 less half its depth is 5.5. The normal points back toward the ray,
    // hence -1 in z.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.3f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    // The wall has a collider but no body, so there is none to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, RaySeesAColliderMovedByAScriptAtOnce) {
    GameObject* near = FindGameObject("Near");
    // Its front face moves to 4.5 - 0.5 = 4.0, and the ray must meet it there without a step in
    // between.
    near->transform().SetPosition({0, 0, 4.5f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Everything(),
                                 QueryTriggers::Ignore));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    // An inactive object must drop out at once as well, which leaves Far as the next solid box.
    near->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::Everything(),
                                 QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

// One sphere and the names it must find, in the order the query returns them.
struct OverlapCase {
    const char* name;
    Vec3 center;
    float radius;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<std::string> found;
};

class OverlapCaseTest : public QueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapCaseTest, FindsWhatTheSphereTouches) {
    const OverlapCase& c = GetParam();
    std::vector<std::string> names;
    // The names are compared as a list, so a collider found twice or in another order fails the
    // case.
    for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)) {
        names.push_back(col->gameObject().name());
    }
    EXPECT_EQ(names, c.found);
}

// From z = 4.5, Zone's back face at 3.5 and Near's front face at 5.5 are both 1 m away: a radius
// of 1.2 touches both and 0.4 touches neither. The last sphere lies wholly within Far, which must
// count although it does not reach the box's surface.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapCaseTest,
    ::testing::Values(
        OverlapCase{"Both",
                    {0, 0, 4.5f},
                    1.2f,
                    LayerMask::Everything(),
                    QueryTriggers::Collide,
                    {"Zone", "Near"}},
        OverlapCase{"NoTriggers",
                    {0, 0, 4.5f},
                    1.2f,
                    LayerMask::Everything(),
                    QueryTriggers::Ignore,
                    {"Near"}},
        OverlapCase{
            "Masked", {0, 0, 4.5f}, 1.2f, LayerMask::Only(2), QueryTriggers::Collide, {"Zone"}},
        OverlapCase{
            "TooSmall", {0, 0, 4.5f}, 0.4f, LayerMask::Everything(), QueryTriggers::Collide, {}},
        OverlapCase{
            "Inside", {0, 0, 9}, 0.1f, LayerMask::Everything(), QueryTriggers::Collide, {"Far"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm::test
