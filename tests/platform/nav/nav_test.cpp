/*
 * Builds small yards out of box colliders, bakes them into a navigation grid, and checks the paths
 * and the movement of agents on it. A test places its boxes first, then bakes, then asks for paths
 * or sends an agent off and steps the engine. The box's layer decides its part in the bake: ground
 * boxes carry agents, the others stand in their way. The last test takes its grid from a scene
 * file's settings instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace vm::test {
namespace {

// The layer that Bake marks as walkable. Box defaults to layer 0, so a box without this layer is
// an obstacle.
constexpr int kGround = 9;

class NavTest : public EngineTest {
  protected:
    GameObject* Box(const std::string& name, Vec3 center, Vec3 size, int layer = 0) {
        GameObject* o = engine->CreateGameObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(center);
        // The size goes into the collider and the transform keeps its scale, so a test can scale a
        // box separately.
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    /// A 20 × 20 ground with its top at y = 0.
    void Ground() { Box("Ground", {0, -0.5f, 0}, {20, 1, 20}, kGround); }
    // Call it after the boxes are placed. Cells are 0.25 m wide, and the 0.3 m radius keeps
    // walkable cells that far from walls.
    void Bake() {
        NavBakeSettings s;
        s.cellSize = 0.25f;
        s.agentRadius = 0.3f;
        s.walkableLayers = LayerMask::Only(kGround);
        nav().Bake(s);
    }
    NavMeshAgent* Agent(Vec3 at) {
        GameObject* o = engine->CreateGameObject("Agent");
        o->transform().SetPosition(at);
        auto* agent = o->AddComponent<NavMeshAgent>();
        // Fixed here so that the times and distances in the tests hold: at 4 m/s an agent covers 8
        // m in about 2 seconds.
        agent->speed = 4;
        agent->acceleration = 20;
        return agent;
    }
    /// Steps until the agent stops moving or `seconds` pass; false if it ever stood on an
    /// unwalkable cell.
    bool Walk(NavMeshAgent* agent, double seconds) {
        bool stayedOn = true;
        // Counts a step as 1/60 second, so 8 seconds are 480 steps, and it runs them all even when
        // the agent has arrived. One bad step keeps the result false.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine->Step();
            stayedOn = stayedOn && nav().grid().IsWalkable(agent->transform().position());
        }
        return stayedOn;
    }
    // Looked up on each call, so it follows the engine when a test replaces it.
    NavSystem& nav() { return *engine->GetSystem<NavSystem>(); }
};

TEST_F(NavTest, AgentWalksAroundAWallAndFacesItsWay) {
    Ground();
    Box("Wall", {0, 1, 0}, {10, 2, 0.5f});
    Bake();
    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(agent->path().corners.size(), 3u);  // a detour, not a straight line
    // The wall ends at x = 5, so the way round is about 7.07 m to its end and 7.07 m on, 14.1 m in
    // all against 10 m straight through.
    EXPECT_GT(agent->remainingDistance(), 12.0f);
    agent->angularSpeed = 720;
    // 20 frames at 720 degrees a second allow a turn of 240 degrees, enough to face the direction
    // of travel. A dot product of 0.9 is about 26 degrees off.
    engine->StepFrames(20);
    EXPECT_GT(glm::dot(agent->transform().forward(), SafeNormalize(agent->velocity())), 0.9f);
    EXPECT_TRUE(Walk(agent, 8));
    const Vec3 p = agent->transform().position();
    // Height is left out, so the check covers the place on the ground alone.
    EXPECT_NEAR(glm::length(Vec3(p.x, 0, p.z) - Vec3(0, 0, 5)), 0, 0.1f);
    EXPECT_NEAR(agent->remainingDistance(), 0, 0.1f);
}

TEST_F(NavTest, PathStatusTellsCompletePartialAndInvalid) {
    Ground();
    // A closed pen around (6, 6).
    Box("PenN", {6, 1, 8}, {4.5f, 2, 0.5f});
    Box("PenS", {6, 1, 4}, {4.5f, 2, 0.5f});
    Box("PenE", {8, 1, 6}, {0.5f, 2, 4.5f});
    Box("PenW", {4, 1, 6}, {0.5f, 2, 4.5f});
    Bake();
    NavMeshPath path;
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, path),
              NavMeshPathStatus::PathComplete);
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, -5}, {6, 0, 6}, path), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    // The pen's outer face is at 3.75, 2.25 m from its centre. The agent radius of 0.3 makes that
    // 2.55 m, which leaves some room for the cell size.
    EXPECT_LT(glm::length(path.corners.back() - Vec3(6, 0, 6)),
              3.0f);  // as near as the pen lets it
    EXPECT_EQ(NavMesh::CalculatePath({-5, 0, -5}, {60, 0, 60}, path),
              NavMeshPathStatus::PathInvalid);
    NavMeshAgent* agent = Agent({-5, 0, -5});
    // SetDestination fails for a goal off the ground but accepts one that can be reached only in
    // part, so callers must read pathStatus to tell partial from complete.
    EXPECT_FALSE(agent->SetDestination({60, 0, 60}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(agent->SetDestination({6, 0, 6}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST_F(NavTest, StoppedAgentHalts) {
    Ground();
    Bake();
    NavMeshAgent* agent = Agent({-8, 0, 0});
    agent->SetDestination({8, 0, 0});
    engine->StepSeconds(1);
    agent->isStopped = true;
    // Gives the agent time to slow down before its position is noted; after that it must not move
    // at all.
    engine->StepSeconds(0.5);
    const Vec3 held = agent->transform().position();
    engine->StepSeconds(1);
    EXPECT_EQ(agent->transform().position(), held);
    EXPECT_LT(held.x, 0);
    // No new destination is set: clearing the flag must be enough to carry on along the old path.
    agent->isStopped = false;
    engine->StepSeconds(1);
    EXPECT_GT(agent->transform().position().x, held.x + 1);
}

TEST_F(NavTest, OpeningADoorGivesANewRoute) {
    Ground();
    // A wall across the whole yard with a doorway held shut by a door.
    Box("WallL", {-5.5f, 1, 0}, {9, 2, 0.5f});
    Box("WallR", {5.5f, 1, 0}, {9, 2, 0.5f});
    // The walls leave x from -1 to 1 open and the door fills it exactly. With the walls reaching
    // both edges of the ground, there is no other way through.
    GameObject* door = Box("Door", {0, 1, 0}, {2, 2, 0.5f});
    door->GetComponent<BoxCollider>()->navObstacle = true;
    door->AddComponent<Rigidbody>()->isKinematic = true;
    Bake();
    NavMeshAgent* agent = Agent({0, 0, -5});
    agent->SetDestination({0, 0, 5});
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    Walk(agent, 3);
    EXPECT_LT(agent->transform().position().z, -0.3f);  // waits at the door
    // Nothing is baked again and no destination is set after this; the grid and the agent must
    // notice the moved door by themselves.
    door->transform().SetPosition({0, 4, 0});           // the door lifts away
    EXPECT_TRUE(Walk(agent, 4));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(agent->transform().position().z, 5, 0.1f);
}

TEST_F(NavTest, RampsAndRaisedFloorsAreFollowed) {
    Ground();
    Box("Deck", {6, 0.5f, 0}, {4, 1, 6}, kGround);  // a floor 1 m up: too high to step on
    // Tilted by 14 degrees, the 4.4 m ramp spans x from about -0.23 to 4.03 and climbs about 1.06
    // m, so its upper end meets the deck's edge at x = 4.
    GameObject* ramp = Box("Ramp", {1.9f, 0.5f, -2}, {4.4f, 0.1f, 2}, kGround);
    ramp->transform().SetEulerAngles({0, 0, 14});  // rises toward +x up to the deck
    Bake();
    NavMeshPath path;
    ASSERT_EQ(NavMesh::CalculatePath({0, 0, 2}, {6, 1, 2}, path), NavMeshPathStatus::PathComplete);
    EXPECT_GT(path.Length(), 6.5f);  // round by the ramp, not straight up the side
    NavMeshAgent* agent = Agent({0, 0, 2});
    agent->SetDestination({6, 1, 2});
    Walk(agent, 8);
    const Vec3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 6, 0.1f);
    // The height shows that the agent stands on the deck and not on the ground beneath its edge.
    EXPECT_NEAR(p.y, 1, 0.05f);
}

TEST_F(NavTest, AgentsKeepApart) {
    Ground();
    Bake();
    NavMeshAgent* a = Agent({-3, 0, 0});
    NavMeshAgent* b = Agent({3, 0, 0});
    a->SetDestination({0, 0, 0});
    b->SetDestination({0, 0, 0});
    engine->StepSeconds(4);
    const Vec3 d = a->transform().position() - b->transform().position();
    // Both are sent to the same point, so they can pass this only by stopping side by side.
    EXPECT_GE(glm::length(Vec2(d.x, d.z)), a->radius + b->radius);
}

// Sizes no level has must give an empty or a whole grid, not an overflow.
TEST_F(NavTest, CollidersOfAbsurdSizeBakeWithoutOverflow) {
    struct Case {
        const char* name;
        Vec3 scale;
        int layer;
    };
    // 2^32 m at 0.25 m a cell is 2^34 cells, more than a 32-bit int holds. 3e38 is close to the
    // largest float, and dividing it by 0.25 goes past it.
    const Case cases[] = {
        {"ground scaled by 2^32", {4294967296.f, 1, 1}, kGround},
        {"ground scaled by 3e38", {3e38f, 1, 3e38f}, kGround},
        {"an obstacle scaled by 3e38", {3e38f, 1, 3e38f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh engine for each case, so the huge box of the last one is gone.
        engine = std::make_unique<Engine>(TestOptions());
        Ground();
        Box("Huge", {0, 1, 0}, {1, 1, 1}, c.layer)->transform().SetLocalScale(c.scale);
        Bake();
        if (c.layer == kGround) {
            EXPECT_FALSE(nav().grid().IsWalkable({0, 0, 0})) << "too many cells: no grid";
        } else {
            EXPECT_FALSE(nav().grid().IsWalkable({5, 0, 5})) << "the obstacle covers the ground";
            // Shows that a grid was baked, so the cell above is unwalkable because of the obstacle
            // and not for want of a grid.
            EXPECT_TRUE(nav().grid().InBounds(0, 0));
        }
    }
}

TEST_F(NavTest, SceneSettingsBakeTheGridAndReportBadKeys) {
    EngineOptions options = TestOptions();
    // Put first in the list, so the fixture folder comes ahead of the usual asset roots.
    options.assetRoots.insert(options.assetRoots.begin(), FixtureDir() / "nav");
    engine = std::make_unique<Engine>(options);
    ASSERT_TRUE(engine->scenes().LoadSceneNow("NavYard"));
    const NavGrid& grid = nav().grid();
    EXPECT_FLOAT_EQ(grid.cellSize(), 0.25f);
    // 40 cells of 0.25 m make a yard 10 m wide. Bake is not called here: loading the scene must do
    // it.
    EXPECT_EQ(grid.width(), 40);
    EXPECT_FLOAT_EQ(grid.settings().stepHeight, 0.4f);  // the bad value kept the default
    EXPECT_TRUE(grid.IsWalkable({3, 0, 3}));
    EXPECT_FALSE(grid.IsWalkable({0, 0, 0}));     // the pillar
    EXPECT_FALSE(grid.IsWalkable({0.7f, 0, 0}));  // within the agent radius of it
    bool reported = false;
    // Other lines may be logged too, so the whole journal is searched for the one that names the
    // file and the key.
    for (const std::string& line : engine->journal().logs) {
        reported = reported || line.find("Scenes/NavYard.json: /settings/navigation/stepHeight") !=
                                   std::string::npos;
    }
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace vm::test
