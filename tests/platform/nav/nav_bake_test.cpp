// The bake's ground, worked out from each collider's shape, must be what a physics ray
// down through each cell finds: the same cells, the same heights and slopes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

constexpr int kGround = 9, kScenery = 3;

class NavBakeTest : public EngineTest {
  protected:
    GameObject* Place(Vec3 position, Vec3 euler, Vec3 scale, int layer = kGround) {
        GameObject* o = engine->CreateGameObject("Piece");
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->transform().SetEulerAngles(euler);
        o->transform().SetLocalScale(scale);
        return o;
    }
    void Box(Vec3 position, Vec3 euler, Vec3 size, Vec3 scale = Vec3(1), int layer = kGround) {
        Place(position, euler, scale, layer)->AddComponent<BoxCollider>()->size = size;
    }
    void Sphere(Vec3 position, float radius, Vec3 scale = Vec3(1)) {
        Place(position, {0, 0, 0}, scale)->AddComponent<SphereCollider>()->radius = radius;
    }
    void Capsule(Vec3 position, Vec3 euler, float radius, float height, int direction) {
        auto* c = Place(position, euler, Vec3(1))->AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->direction = direction;
    }
    /// What the old bake found for a cell: the first static, non-obstacle hit of a ray
    /// down through the physics world.
    static bool WorldGround(Vec3 top, float reach, float minNormalY, float& height) {
        for (const RaycastHit& hit : Physics::RaycastAll(
                 top, {0, -1, 0}, reach, LayerMask::Only(kGround), QueryTriggers::Ignore)) {
            const Rigidbody* rb = hit.collider->attachedRigidbody();
            if ((rb && !rb->isKinematic) || hit.collider->navObstacle) continue;
            height = hit.point.y;
            return hit.normal.y >= minNormalY;
        }
        return false;
    }
};

TEST_F(NavBakeTest, GroundFromTheShapesIsWhatRaysThroughTheWorldFind) {
    Box({0, -0.5f, 0}, {0, 0, 0}, {24, 1, 24});                   // the floor
    Box({-6, 0.4f, -6}, {0, 37, 0}, {3, 1, 2});                   // a turned crate
    Box({5, 0.5f, -5}, {18, 0, 0}, {4, 1, 4});                    // a gentle ramp
    Box({5, 1, 5}, {50, 20, 0}, {3, 1, 3});                       // too steep to walk
    Box({-5, 0.3f, 4}, {0, 0, 0}, {1, 1, 1}, {3, 0.6f, 2});       // stretched by scale
    Sphere({0, 0.2f, 6}, 1.2f);                                   // a boulder
    Sphere({-8, 0.5f, 0}, 0.5f, {2, 1, 1});                       // scaled: widest side
    Capsule({2, 0.3f, 0}, {0, 30, 0}, 0.5f, 5, 0);                // a log on the ground
    Capsule({-2, 0.5f, -2}, {0, 0, 25}, 0.4f, 3, 1);              // a leaning post
    Capsule({8, 1, 0}, {0, 0, 0}, 0.6f, 2, 1);                    // a standing post
    Box({0, 2, -8}, {0, 0, 0}, {4, 0.5f, 4}, Vec3(1), kScenery);  // not walkable
    Box({-8, 1, 8}, {0, 0, 0}, {2, 2, 2});                        // a step too high
    GameObject* obstacle = Place({8, 2, 8}, {0, 0, 0}, Vec3(1));
    auto* gate = obstacle->AddComponent<BoxCollider>();
    gate->size = {2, 2, 2};
    gate->navObstacle = true;
    GameObject* moving = Place({0, 3, 3}, {0, 0, 0}, Vec3(1));
    moving->AddComponent<BoxCollider>()->size = {2, 1, 2};
    moving->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* lift = Place({-3, 1.5f, 8}, {0, 0, 0}, Vec3(1));
    lift->AddComponent<BoxCollider>()->size = {2, 0.4f, 2};
    lift->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* trigger = Place({3, 2, -8}, {0, 0, 0}, Vec3(1));
    auto* zone = trigger->AddComponent<BoxCollider>();
    zone->size = {3, 3, 3};
    zone->isTrigger = true;

    NavBakeSettings s;
    s.cellSize = 0.25f;
    s.walkableLayers = LayerMask::Only(kGround);
    NavGrid grid;
    grid.Bake(s);
    ASSERT_FALSE(grid.empty());

    const float minNormalY = std::cos(glm::radians(s.maxSlope)) - 1e-4f;
    struct Probe {
        bool ground = false;
        float height = 0;
    };
    auto world = [&](float x, float z) {
        Probe p;
        p.ground = WorldGround({x, 10, z}, 20, minNormalY, p.height);
        return p;
    };
    auto same = [](const NavGrid::Cell& cell, const Probe& p) {
        return cell.ground == p.ground && (!p.ground || std::abs(cell.height - p.height) < 2e-2f);
    };
    // The physics world's rays are a centimetre off on wide boxes and graze past edges,
    // and their slopes wander near the steepest walkable one: the shapes' own answer may
    // differ from theirs only where the world's answer itself changes within 5 cm.
    int ground = 0, steep = 0, nearEdges = 0;
    for (int z = 0; z < grid.depth(); ++z) {
        for (int x = 0; x < grid.width(); ++x) {
            const Vec3 c = grid.CellCenter(x, z);
            const NavGrid::Cell& cell = grid.cell(x, z);
            const Probe here = world(c.x, c.z);
            (cell.ground ? ground : steep) += 1;
            if (same(cell, here)) continue;
            bool edge = false;
            for (const float d : {0.02f, 0.05f}) {
                for (const Vec2 dir :
                     {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1), Vec2(0.7f, 0.7f),
                      Vec2(-0.7f, 0.7f), Vec2(0.7f, -0.7f), Vec2(-0.7f, -0.7f)})
                    edge = edge || same(cell, world(c.x + dir.x * d, c.z + dir.y * d));
            }
            ++nearEdges;
            EXPECT_TRUE(edge) << "cell " << x << "," << z << " at " << c.x << "," << c.z
                              << ": ground " << cell.ground << " at " << cell.height
                              << ", the world's ray finds ground " << here.ground << " at "
                              << here.height;
        }
    }
    EXPECT_GT(ground, 5000);
    EXPECT_GT(steep, 20) << "the steep box and round sides are not ground";
    EXPECT_LT(nearEdges * 100, ground + steep) << "differences are rare";
}

}  // namespace
}  // namespace vm::test
