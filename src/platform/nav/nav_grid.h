#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/nav/nav_path.h"

namespace vm {

class Collider;

/// How a scene's grid is baked: the "navigation" object of its settings.
///   {"cellSize": 0.5, "agentRadius": 0.4, "agentHeight": 1.8, "stepHeight": 0.4,
///    "maxSlope": 45, "walkableLayers": [0, 9],
///    "bounds": {"min": {"x":…,"y":…,"z":…}, "max": {…}}}
/// Every key is optional; without bounds the grid covers the walkable colliders.
struct NavBakeSettings {
    float cellSize = 0.5f;
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float stepHeight = 0.4f;
    float maxSlope = 45;
    LayerMask walkableLayers = LayerMask::Everything();
    bool hasBounds = false;
    Vec3 boundsMin{0};
    Vec3 boundsMax{0};

    /// Reads the settings object; bad keys are reported with `file` and keep their default.
    static NavBakeSettings FromJson(const nlohmann::json& j, std::string_view file);
};

/// A walkable grid over the floor: one ground height per cell. Cells are walkable
/// where a ray down meets a collider on a walkable layer at a gentle enough slope,
/// with no other solid collider within the agent's radius between step height and
/// agent height above it. Obstacle colliders carve on top of that and can be
/// carved again as they move. Neighbouring cells connect (8 ways, no corner
/// cutting) when their heights differ by at most the step height, so ramps and
/// raised floors are followed.
class NavGrid {
  public:
    struct Cell {
        float height = 0;
        bool ground = false;   // a walkable surface was found
        bool blocked = false;  // a static obstacle stands here
        uint16_t carved = 0;   // obstacle colliders covering it now
        bool walkable() const { return ground && !blocked && carved == 0; }
    };

    /// Bakes from the colliders in the current engine's physics world.
    void Bake(const NavBakeSettings& settings);
    /// Clears and recomputes the carving of the given obstacles.
    void Carve(const std::vector<Collider*>& obstacles);
    /// Takes the ground from the cells whose centres lie over the box (in xz) and
    /// whose ground is the box's top (within the step height): a deck that has
    /// dropped away is air, not floor. Returns the cells it took, for PutGround.
    std::vector<int> TakeGround(Vec3 boxMin, Vec3 boxMax);
    /// Gives back the ground of cells taken before (a deck swung back up).
    void PutGround(const std::vector<int>& cells);
    /// A grid of `nx` × `nz` flat cells at height 0, for tests and tools.
    void Reset(const NavBakeSettings& settings, Vec3 origin, int nx, int nz);

    bool empty() const { return cells_.empty(); }
    int width() const { return nx_; }
    int depth() const { return nz_; }
    float cellSize() const { return settings_.cellSize; }
    Vec3 origin() const { return origin_; }
    const NavBakeSettings& settings() const { return settings_; }
    const Cell& cell(int x, int z) const { return cells_[Index(x, z)]; }
    /// For tools and tests; call Touch() after editing.
    Cell& mutableCell(int x, int z) { return cells_[Index(x, z)]; }
    /// Grows whenever walkability changes (a bake or a carve).
    uint64_t version() const { return version_; }
    void Touch() { ++version_; }

    bool InBounds(int x, int z) const { return x >= 0 && z >= 0 && x < nx_ && z < nz_; }
    Vec3 CellCenter(int x, int z) const;
    /// The cell under a point (may be out of bounds).
    void CellOf(Vec3 p, int& x, int& z) const;
    bool IsWalkable(Vec3 p) const;
    /// The ground height under a point, smoothed between connected cells.
    float SampleHeight(Vec3 p) const;
    /// The nearest walkable cell within `maxDistance` (in xz); false when none.
    bool Nearest(Vec3 p, float maxDistance, int& x, int& z) const;
    /// A path from `from` to `to`: A* over the cells, then straightened where the
    /// way is clear.
    NavMeshPathStatus FindPath(Vec3 from, Vec3 to, NavMeshPath& path) const;
    /// The segment stays on walkable, connected cells.
    bool Clear(Vec3 a, Vec3 b) const;

  private:
    friend class NavGridProbe;  // tests hold the fast search to the plain one
    int Index(int x, int z) const { return z * nx_ + x; }
    bool Connected(int x0, int z0, int x1, int z1) const;
    /// The link bit of the step (dx, dz), both in -1..1 and not both 0.
    static uint8_t NeighbourBit(int dx, int dz) {
        const int i = (dz + 1) * 3 + (dx + 1);
        return static_cast<uint8_t>(1u << (i < 4 ? i : i - 1));
    }
    void MarkObstacle(const Collider& c, bool carve);
    /// Ground height and slope of every cell, from rays down from `top` over `reach`.
    void FindGround(const std::vector<Collider*>& colliders, float top, float reach);
    std::vector<int> SearchCells(int sx, int sz, int tx, int tz, bool& reached) const;
    /// Plain A* cell by cell, ending at the reached cell nearest the goal.
    std::vector<int> FloodCells(int sx, int sz, int tx, int tz, bool& reached) const;
    std::vector<Vec3> Straighten(const std::vector<int>& cells, Vec3 start, Vec3 end) const;

    NavBakeSettings settings_;
    Vec3 origin_{0};  // corner of cell (0, 0)
    int nx_ = 0, nz_ = 0;
    std::vector<Cell> cells_;
    uint64_t version_ = 0;
    /// Bit k: connected to the k-th of the 8 neighbours; rebuilt after each change,
    /// together with the cell flags, the straight-run table and the components.
    void EnsureLinks() const;
    void BuildRuns() const;
    void BuildComponents() const;
    void NewStamp() const;
    /// Jump-point search over the links; false when the goal was not reached.
    bool JumpSearch(int start, int goal, std::vector<int>& cells) const;
    /// The next jump point from `cell` (already entered) heading along direction k, or -1.
    int Jump(int cell, int k, int goal) const;
    int JumpStraight(int cell, int k, int goal) const;
    uint8_t Successors(int cell, int arrivedBy) const;
    /// The cell of `component` nearest (octile) to (tx, tz).
    int NearestInComponent(int tx, int tz, int component) const;
    mutable std::vector<uint8_t> links_;
    mutable uint64_t linksVersion_ = ~0ull;
    /// Bit 0: walkable; bit 1: every link in the cell's 3 × 3 block follows from
    /// walkability alone (no height cuts), so jumps may pass through it.
    mutable std::vector<uint8_t> flags_;
    /// Per straight direction (0..3: -x, +x, -z, +z): steps to where a straight scan
    /// from the cell stops, times two, plus one when it stops on a jump point.
    mutable std::vector<int32_t> runs_[4];
    /// Cells joined by links in either direction share a number; -1 for unwalkable.
    mutable std::vector<int> component_;
    // Search scratch, reused between queries.
    struct OpenItem {
        float f, g;
        int cell;
        /// Lowest f first; among equals the deeper one, so open floors are crossed
        /// in a line instead of a widening front.
        static bool Later(const OpenItem& a, const OpenItem& b) {
            return a.f > b.f || (a.f == b.f && a.g < b.g);
        }
    };
    mutable std::vector<OpenItem> open_;
    mutable std::vector<float> cost_;
    mutable std::vector<int> parent_;
    mutable std::vector<int8_t> arrived_;
    mutable std::vector<uint32_t> visited_;
    mutable std::vector<uint32_t> closed_;
    mutable uint32_t stamp_ = 0;
};

}  // namespace vm
