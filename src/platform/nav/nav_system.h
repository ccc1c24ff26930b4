#pragma once
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/ref.h"
#include "platform/nav/nav_grid.h"

namespace vm {

class Collider;
class Engine;
class NavMeshAgent;

/// One walkable cell as a debug view draws it.
struct NavCellDebug {
    Vec3 center{0};
    float size = 0;
    bool walkable = false;
    bool carved = false;
};

/// Bakes the navigation grid when a scene has loaded (from the scene settings'
/// "navigation" object), re-carves it when an obstacle collider moves, opens or
/// vanishes, and keeps agents apart.
class NavSystem : public EngineSystem {
  public:
    explicit NavSystem(Engine& engine) : engine_(engine) {}
    void OnSceneLoaded() override;
    /// After Update: carve where obstacles now stand, then space the agents out.
    void OnFrameAnimation() override;

    /// Bakes now from the active scene's settings, or from `settings`.
    void Bake();
    void Bake(const NavBakeSettings& settings);
    /// Checks the obstacles and carves again if one changed (once per frame by itself).
    void UpdateCarving();

    const NavGrid& grid() const { return grid_; }
    NavGrid& mutableGrid() { return grid_; }
    /// Ground cells (walkable or carved) for a debug view.
    std::vector<NavCellDebug> DebugCells() const;

    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);

    /// The navigation system of the current engine.
    static NavSystem& Current();

  private:
    struct Obstacle {
        Ref<Collider> collider;
        bool on = false;
        uint64_t version = 0;
    };
    void FindObstacles();
    void Separate();

    Engine& engine_;
    NavGrid grid_;
    std::vector<Obstacle> obstacles_;
    std::vector<Ref<NavMeshAgent>> agents_;
};

/// Game code's view of the current engine's navigation grid.
class NavMesh {
  public:
    static NavMeshPathStatus CalculatePath(Vec3 from, Vec3 to, NavMeshPath& path);
    /// The nearest walkable point within `maxDistance`; false when none.
    static bool SamplePosition(Vec3 p, Vec3& hit, float maxDistance);
};

}  // namespace vm
