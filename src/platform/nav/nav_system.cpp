/*
 * Bakes a navigation grid when a scene loads, keeps obstacles carved out of it and pushes crowding
 * agents apart. A bake takes its settings, lists the colliders marked as obstacles and carves them
 * at once. After that, each animation frame compares the obstacles with their last seen state,
 * carves again if something differs, and then spaces the agents. The NavMesh functions at the end
 * answer path and point queries from the same grid, through the current engine's system.
 */
#include "platform/nav/nav_system.h"

#include "platform/core/assert.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_manager.h"

namespace vm {
namespace {

// Agents stay this far apart beyond their radii.
constexpr float kSpacing = 0.1f;

}  // namespace

NavSystem& NavSystem::Current() {
    auto* system = Engine::Current().GetSystem<NavSystem>();
    VM_ASSERT(system, "the navigation module is not linked");
    return *system;
}

void NavSystem::OnSceneLoaded() {
    Bake();
}

void NavSystem::Bake() {
    const nlohmann::json& settings = engine_.scenes().settings();
    NavBakeSettings bake;
    if (settings.contains("navigation")) {
        bake = NavBakeSettings::FromJson(
            settings["navigation"], Concat("Scenes/", engine_.scenes().activeSceneName(), ".json"));
    }
    Bake(bake);
}

void NavSystem::Bake(const NavBakeSettings& settings) {
    grid_.Bake(settings);
    FindObstacles();
    UpdateCarving();
}

void NavSystem::FindObstacles() {
    obstacles_.clear();
    for (GameObject* o : engine_.objects()) {
        for (Collider* c : o->GetComponents<Collider>()) {
            if (c->navObstacle) obstacles_.push_back({c, false, 0});
        }
    }
}

// A transform version stands in for a position: an obstacle that is on and shows another version
// than the remembered one has moved. A new entry starts as off, so the first pass that finds its
// collider enabled counts as a change.
void NavSystem::UpdateCarving() {
    bool changed = false;
    std::vector<Collider*> live;
    for (Obstacle& o : obstacles_) {
        Collider* c = o.collider.Get();
        const bool on = c && c->isActiveAndEnabled();
        const uint64_t version = c ? c->transform().version() : 0;
        if (on != o.on || (on && version != o.version)) changed = true;
        o.on = on;
        o.version = version;
        if (on) live.push_back(c);
    }
    // A vanished collider has already read as off in the loop above, so its loss has been noticed
    // by the time the entry is dropped.
    std::erase_if(obstacles_, [](const Obstacle& o) { return !o.collider; });
    if (changed) grid_.Carve(live);
}

void NavSystem::OnFrameAnimation() {
    if (grid_.empty()) return;
    UpdateCarving();
    Separate();
}

void NavSystem::Add(NavMeshAgent& agent) {
    agents_.push_back(&agent);
}

void NavSystem::Remove(NavMeshAgent& agent) {
    // Entries whose agent no longer exists are cleared out along the way.
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return !a || a.Get() == &agent; });
}

void NavSystem::Separate() {
    std::vector<NavMeshAgent*> live;
    for (const Ref<NavMeshAgent>& a : agents_) {
        if (NavMeshAgent* agent = a.Get(); agent && agent->isActiveAndEnabled())
            live.push_back(agent);
    }
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Vec3 a = live[i]->transform().position(), b = live[j]->transform().position();
            Vec3 apart(a.x - b.x, 0, a.z - b.z);
            const float want = live[i]->radius + live[j]->radius + kSpacing;
            const float d = glm::length(apart);
            if (d >= want) continue;
            // Two agents on the same spot have no direction between them, so x is taken and
            // nothing is divided by zero.
            apart = d > 1e-4f ? apart / d : Vec3(1, 0, 0);
            // Each agent takes half of what is missing: radii of 0.5 and 0.5 want 1.1, so at a
            // distance of 0.9 each is pushed by 0.1.
            const Vec3 push = apart * ((want - d) * 0.5f);
            live[i]->Nudge(push);
            live[j]->Nudge(-push);
        }
    }
}

std::vector<NavCellDebug> NavSystem::DebugCells() const {
    std::vector<NavCellDebug> out;
    for (int z = 0; z < grid_.depth(); ++z) {
        for (int x = 0; x < grid_.width(); ++x) {
            const NavGrid::Cell& c = grid_.cell(x, z);
            if (!c.ground) continue;
            out.push_back({grid_.CellCenter(x, z), grid_.cellSize(), c.walkable(), c.carved > 0});
        }
    }
    return out;
}

NavMeshPathStatus NavMesh::CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path) {
    return NavSystem::Current().grid().FindPath(from, to, path);
}

bool NavMesh::SamplePosition(Vec3 p, Vec3& hit, float maxDistance) {
    const NavGrid& grid = NavSystem::Current().grid();
    int x, z;
    if (!grid.Nearest(p, maxDistance, x, z)) return false;
    // A walkable point keeps its x and z and takes the ground height; otherwise the centre of the
    // nearest cell is the answer.
    hit = grid.IsWalkable(p) ? Vec3(p.x, grid.SampleHeight(p), p.z) : grid.CellCenter(x, z);
    return true;
}

VM_REGISTER_SYSTEM(NavSystem)

}  // namespace vm
