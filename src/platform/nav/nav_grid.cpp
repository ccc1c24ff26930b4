/*
 * Divides the ground into square cells, decides where an agent can stand, and finds paths over the
 * result. Bake sizes the grid, Reset allocates it, FindGround gives the cells their height and
 * slope verdict, and MarkObstacle then closes cells too near a solid. Carve, TakeGround and
 * PutGround change a finished grid, and like baking they raise version_ when they alter cells.
 * FindPath snaps both ends to walkable cells, searches between them, and lets Straighten drop the
 * corners that Clear shows to be needless.
 */
#include "platform/nav/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/core/content_reader.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/nav/ground_ray.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace vm {
namespace {

constexpr double kMaxCells = 4'000'000;

bool ReadFloat(const nlohmann::json& j, std::string_view key, std::string_view file, float& out,
               float min) {
    // Each call has its own ContentError, so a bad number is logged at its own path and does not
    // stop the settings read after it.
    ContentError fault;
    ContentReader settings(j, fault, "/settings/navigation");
    if (settings.Number(key, out, min)) return settings.Has(key);
    Log::Content(file, fault.path, fault.what);
    return false;
}

/// Solid colliders that stand in the way: not triggers, not moving bodies.
bool StaticSolid(const Collider& c) {
    if (c.isTrigger || !c.isActiveAndEnabled()) return false;
    const Rigidbody* rb = c.attachedRigidbody();
    // A kinematic body counts as standing still, as does a collider with no body. A body moved by
    // the simulation would leave its baked cells behind.
    return !rb || rb->isKinematic;
}

}  // namespace

float NavMeshPath::Length() const {
    float total = 0;
    // Starting at 1 makes a path of no corners or one corner come out as 0. Climbs count, since
    // the corners are measured in three dimensions.
    for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
    return total;
}

NavBakeSettings NavBakeSettings::FromJson(const nlohmann::json& j, std::string_view file) {
    NavBakeSettings s;
    if (!j.is_object()) {
        Log::Content(file, "/settings/navigation", "expected an object");
        return s;
    }
    static const char* const kKeys[] = {"cellSize", "agentRadius",    "agentHeight", "stepHeight",
                                        "maxSlope", "walkableLayers", "bounds"};
    // An unknown key is logged but does not reject the rest, so one misspelling costs just that
    // setting.
    for (const auto& [key, value] : j.items()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) {
            Log::Content(
                file, "/settings/navigation/" + key,
                "unknown key (expected cellSize, agentRadius, agentHeight, stepHeight, maxSlope, "
                "walkableLayers or bounds)");
        }
    }
    // cellSize gets a minimum above zero because the cell lookups divide by it.
    ReadFloat(j, "cellSize", file, s.cellSize, 0.05f);
    ReadFloat(j, "agentRadius", file, s.agentRadius, 0);
    ReadFloat(j, "agentHeight", file, s.agentHeight, 0.1f);
    ReadFloat(j, "stepHeight", file, s.stepHeight, 0);
    ReadFloat(j, "maxSlope", file, s.maxSlope, 0);
    if (j.contains("walkableLayers")) {
        FieldContext ctx;
        try {
            FieldCodec<LayerMask>::Read(s.walkableLayers, j["walkableLayers"], ctx);
        } catch (const FieldError& e) {
            Log::Content(file, "/settings/navigation/walkableLayers",
                         Concat("expected ", e.what()));
        }
    }
    if (j.contains("bounds")) {
        const auto& b = j["bounds"];
        try {
            // A missing corner is thrown as the same error as an unreadable one, so both end in
            // the one message below. hasBounds is set after both corners have parsed, never on
            // half a box.
            if (!b.is_object() || !b.contains("min") || !b.contains("max")) throw FieldError("");
            s.boundsMin = FieldCodec<Vec3>::Parse(b["min"]);
            s.boundsMax = FieldCodec<Vec3>::Parse(b["max"]);
            s.hasBounds = true;
        } catch (const FieldError&) {
            Log::Content(file, "/settings/navigation/bounds",
                         "expected {\"min\": {\"x\",\"y\",\"z\"}, \"max\": {\"x\",\"y\",\"z\"}}");
        }
    }
    return s;
}

// ---------------------------------------------------------------- baking

void NavGrid::Reset(const NavBakeSettings& settings, Vec3 origin, int nx, int nz) {
    settings_ = settings;
    origin_ = origin;
    nx_ = std::max(0, nx);
    nz_ = std::max(0, nz);
    // The count is widened before the multiplication. The arrays below use the same index as
    // cells_, so they must be resized together with it.
    cells_.assign(static_cast<size_t>(nx_) * nz_, Cell{origin.y, true, false, 0});
    cost_.assign(cells_.size(), 0);
    parent_.assign(cells_.size(), -1);
    visited_.assign(cells_.size(), 0);
    closed_.assign(cells_.size(), 0);
    stamp_ = 0;
    ++version_;
}

void NavGrid::Bake(const NavBakeSettings& settings) {
    std::vector<Collider*> colliders = FindObjectsOfType<Collider>();
    Vec3 lo(0), hi(0);
    bool any = false;
    if (settings.hasBounds) {
        // Sorting per axis lets the two corners be given in either order.
        lo = glm::min(settings.boundsMin, settings.boundsMax);
        hi = glm::max(settings.boundsMin, settings.boundsMax);
        any = true;
    } else {
        for (Collider* c : colliders) {
            if (!StaticSolid(*c) || !settings.walkableLayers.Contains(c->gameObject().layer()))
                continue;
            const Bounds b = c->bounds();
            // The first collider replaces the zero box instead of growing it; otherwise the
            // world's origin would be pulled into each grid.
            lo = any ? glm::min(lo, b.min) : b.min;
            hi = any ? glm::max(hi, b.max) : b.max;
            any = true;
        }
    }
    // In doubles: a collider scaled beyond reason spans more cells than any integer
    // holds, and an infinite or undefined extent must come out as "too many".
    const double cell = settings.cellSize;
    // Rounding up gives the last, partly covered strip a cell of its own: 10.1 metres at 0.25 make
    // 41 cells.
    double nx = any ? std::ceil((double(hi.x) - lo.x) / cell) : 0;
    double nz = any ? std::ceil((double(hi.z) - lo.z) / cell) : 0;
    // Written as a negated comparison because an undefined product fails every comparison and must
    // be refused too. 2000 by 2000 cells just fit, 2001 by 2000 do not. A refused grid becomes 0
    // by 0 and the steps below run over nothing.
    if (!(nx * nz <= kMaxCells)) {
        Log::Warning(Concat("navigation: ", nx, " x ", nz, " cells is more than ", kMaxCells,
                            "; raise cellSize or set smaller bounds"));
        nx = nz = 0;
    }
    Reset(settings, Vec3(lo.x, 0, lo.z), static_cast<int>(nx), static_cast<int>(nz));
    // The rays start 1 above the box and end 1 below it, so surfaces lying exactly on its top or
    // bottom are still crossed. For heights 0 to 3 they start at 4 and reach 5, down to -1.
    FindGround(colliders, hi.y + 1, hi.y - lo.y + 2);
    // This must follow FindGround: MarkObstacle skips cells without ground and measures the
    // agent's body from the cell's height.
    for (Collider* c : colliders) {
        if (!StaticSolid(*c) || c->navObstacle) continue;
        if (settings.walkableLayers.Contains(c->gameObject().layer())) continue;
        MarkObstacle(*c, false);
    }
    ++version_;
}

void NavGrid::FindGround(const std::vector<Collider*>& colliders, float top, float reach) {
    // A surface's normal.y is the cosine of its tilt, so steeper means smaller. The small
    // allowance lets a ramp at exactly maxSlope pass despite rounding: 45 degrees requires about
    // 0.7070.
    const float minNormalY = std::cos(glm::radians(settings_.maxSlope)) - 1e-4f;
    // The highest walkable surface over each cell, from the shapes themselves: each
    // collider is asked only about the cells under it.
    struct Found {
        float height = -std::numeric_limits<float>::infinity();
        float normalY = 0;
        bool any = false;
        bool askWorld = false;
    };
    std::vector<Found> found(cells_.size());
    for (const Collider* c : colliders) {
        if (!StaticSolid(*c) || c->navObstacle) continue;
        if (!settings_.walkableLayers.Contains(c->gameObject().layer())) continue;
        const Bounds b = c->bounds();
        int x0, z0, x1, z1;
        CellOf(b.min, x0, z0);
        CellOf(b.max, x1, z1);
        for (int z = std::max(z0, 0); z <= std::min(z1, nz_ - 1); ++z) {
            for (int x = std::max(x0, 0); x <= std::min(x1, nx_ - 1); ++x) {
                Found& f = found[Index(x, z)];
                // A shape whose top lies below the surface already found cannot win, so its ray is
                // spared.
                if (f.any && b.max.y < f.height) continue;
                const Vec3 center = CellCenter(x, z);
                bool inside = false;
                const auto hit = RayDownOnto(*c, {center.x, top, center.z}, reach, inside);
                // This happens when configured bounds cut through a collider; bounds gathered from
                // the colliders put the rays above them all. Once set, the flag stays set, and it
                // is carried over when a higher hit replaces the entry.
                f.askWorld = f.askWorld || inside;
                if (!hit || (f.any && hit->height <= f.height)) continue;
                f = Found{hit->height, hit->normal.y, true, f.askWorld};
            }
        }
    }
    PhysicsSystem& physics = PhysicsSystem::Current();
    physics.BeginQueryBatch();
    for (int z = 0; z < nz_; ++z) {
        for (int x = 0; x < nx_; ++x) {
            Cell& c = cells_[Index(x, z)];
            const Found& f = found[Index(x, z)];
            c.ground = false;
            if (!f.askWorld) {
                // The highest surface decides even when it is too steep: the cell then keeps that
                // height but is no ground, and nothing beneath it is tried.
                c.ground = f.any && f.normalY >= minNormalY;
                if (f.any) c.height = f.height;
                continue;
            }
            // A ray that starts inside a shape is the physics world's to answer.
            const Vec3 center = CellCenter(x, z);
            for (const RaycastHit& hit :
                 Physics::RaycastAll({center.x, top, center.z}, {0, -1, 0}, reach,
                                     settings_.walkableLayers, QueryTriggers::Ignore)) {
                // The first hit to pass this test settles the cell, which relies on hits coming
                // nearest first. If none passes, the cell stays without ground at the height Reset
                // gave it.
                if (!StaticSolid(*hit.collider) || hit.collider->navObstacle) continue;
                c.ground = hit.normal.y >= minNormalY;
                c.height = hit.point.y;
                break;
            }
        }
    }
    physics.EndQueryBatch();
}

void NavGrid::Carve(const std::vector<Collider*>& obstacles) {
    // The counts start again from zero, so the list passed in replaces the previous one and must
    // name each obstacle that still stands. What the bake blocked is kept apart and survives.
    // Moving bodies may carve, since StaticSolid is not asked here.
    for (Cell& c : cells_) c.carved = 0;
    for (Collider* c : obstacles) {
        if (c && c->isActiveAndEnabled() && !c->isTrigger) MarkObstacle(*c, true);
    }
    ++version_;
}

std::vector<int> NavGrid::TakeGround(Vec3 boxMin, Vec3 boxMax) {
    std::vector<int> taken;
    int x0, z0, x1, z1;
    CellOf(boxMin, x0, z0);
    CellOf(boxMax, x1, z1);
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, nx_ - 1), z1 = std::min(z1, nz_ - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            Cell& cell = cells_[Index(x, z)];
            const Vec3 center = CellCenter(x, z);
            // CellOf gives the cells the box touches, but a cell is taken only if its centre is
            // covered. With cells of 1 metre from 0, a box from 0.6 to 2.4 touches cells 0, 1 and
            // 2 and takes only 1.
            const bool over = center.x >= boxMin.x && center.x <= boxMax.x &&
                              center.z >= boxMin.z && center.z <= boxMax.z;
            if (!cell.ground || !over) continue;
            // Ground counts as the box's own when it lies within a step of the box's top, so
            // floors well above or below it are left alone.
            if (std::abs(cell.height - boxMax.y) > settings_.stepHeight) continue;
            cell.ground = false;
            // Only cells that were ground are listed, so handing the list to PutGround restores
            // them without making ground where there was none.
            taken.push_back(Index(x, z));
        }
    }
    if (!taken.empty()) ++version_;
    return taken;
}

void NavGrid::PutGround(const std::vector<int>& cells) {
    bool changed = false;
    for (int i : cells) {
        // Indices belong to the grid they were taken from. After a bake of another size the same
        // number names another place, and this test drops just those outside the grid.
        if (i < 0 || i >= static_cast<int>(cells_.size())) continue;
        cells_[i].ground = true;
        changed = true;
    }
    if (changed) ++version_;
}

void NavGrid::MarkObstacle(const Collider& c, bool carve) {
    const Bounds b = c.bounds();
    const float r = settings_.agentRadius;
    int x0, z0, x1, z1;
    // Widened by the radius because an agent centred outside the collider can still touch it. This
    // is also why Clear may later test a bare line with no width.
    CellOf(b.min - Vec3(r), x0, z0);
    CellOf(b.max + Vec3(r), x1, z1);
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, nx_ - 1), z1 = std::min(z1, nz_ - 1);
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            Cell& cell = cells_[Index(x, z)];
            if (!cell.ground) continue;
            // Only what stands between the feet (above a step) and the head blocks.
            const float feet = cell.height + settings_.stepHeight;
            const float head = cell.height + settings_.agentHeight;
            // With ground at 0, a step of 0.4 and a height of 2, a kerb topping out at 0.3 is
            // stepped over and a beam starting at 2.5 is walked under.
            if (b.max.y <= feet || b.min.y >= head) continue;
            const Vec3 center = CellCenter(x, z);
            // The middle of the body is moved into the heights that body and collider share, so
            // that ClosestPoint measures sideways and not up or down. For a body from 0.4 to 2 and
            // a crate from 0 to 1, the middle 1.2 becomes 1.
            const float y =
                std::clamp((feet + head) * 0.5f, std::max(b.min.y, feet), std::min(b.max.y, head));
            const Vec3 probe(center.x, y, center.z);
            const Vec3 near = c.ClosestPoint(probe);
            const float dx = near.x - probe.x, dz = near.z - probe.z;
            // Only the horizontal gap counts. The slack keeps a cell exactly one radius away
            // closed despite rounding.
            if (dx * dx + dz * dz > r * r + 1e-6f) continue;
            if (carve) {
                ++cell.carved;
            } else {
                cell.blocked = true;
            }
        }
    }
}

// ---------------------------------------------------------------- lookups

Vec3 NavGrid::CellCenter(int x, int z) const {
    const float h = InBounds(x, z) ? cells_[Index(x, z)].height : origin_.y;
    return {origin_.x + (x + 0.5f) * settings_.cellSize, h,
            origin_.z + (z + 0.5f) * settings_.cellSize};
}

namespace {
// A cell index along one axis, clamped far outside any grid, so that a huge or
// undefined coordinate reads as out of bounds (undefined: before the first cell)
// instead of overflowing the conversion to an int.
int CellIndex(float offset, float cellSize) {
    constexpr double kFar = 1 << 30;
    // Rounds down and not toward zero: an offset of -0.1 in cells of 0.5 must give -1, or points
    // just outside would count as the first cell.
    const double index = std::floor(double(offset) / cellSize);
    if (!(index >= -kFar)) return -(1 << 30);
    return index > kFar ? 1 << 30 : static_cast<int>(index);
}
}  // namespace

void NavGrid::CellOf(Vec3 p, int& x, int& z) const {
    x = CellIndex(p.x - origin_.x, settings_.cellSize);
    z = CellIndex(p.z - origin_.z, settings_.cellSize);
}

bool NavGrid::IsWalkable(Vec3 p) const {
    int x, z;
    CellOf(p, x, z);
    return InBounds(x, z) && cells_[Index(x, z)].walkable();
}

float NavGrid::SampleHeight(Vec3 p) const {
    int x, z;
    CellOf(p, x, z);
    if (!InBounds(x, z)) return p.y;
    const float base = cells_[Index(x, z)].height;
    // Blend with the neighbours the cell connects to, so ramps read smooth and
    // the edge of a raised floor stays sharp.
    const float fx = (p.x - origin_.x) / settings_.cellSize - 0.5f;
    const float fz = (p.z - origin_.z) / settings_.cellSize - 0.5f;
    const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    const float tx = fx - ix, tz = fz - iz;
    float sum = 0, weight = 0;
    for (int dz = 0; dz <= 1; ++dz) {
        for (int dx = 0; dx <= 1; ++dx) {
            const int cx = ix + dx, cz = iz + dz;
            if (!InBounds(cx, cz)) continue;
            const Cell& c = cells_[Index(cx, cz)];
            if (!c.ground || std::abs(c.height - base) > settings_.stepHeight) continue;
            const float w = (dx ? tx : 1 - tx) * (dz ? tz : 1 - tz);
            sum += c.height * w;
            weight += w;
        }
    }
    // Dividing by the weights actually used makes up for neighbours left out; without it the
    // height would sink toward 0 beside an edge.
    return weight > 1e-6f ? sum / weight : base;
}

bool NavGrid::Nearest(Vec3 p, float maxDistance, int& bx, int& bz) const {
    int cx, cz;
    CellOf(p, cx, cz);
    // One ring more than the distance needs, since the point may lie anywhere in its own cell.
    const int reach = static_cast<int>(std::ceil(maxDistance / settings_.cellSize)) + 1;
    float best = maxDistance * maxDistance + 1e-6f;
    bool found = false;
    for (int z = cz - reach; z <= cz + reach; ++z) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (!InBounds(x, z) || !cells_[Index(x, z)].walkable()) continue;
            const Vec3 c = CellCenter(x, z);
            // Distance to the cell's square, not its centre: a point inside counts as 0.
            const float half = settings_.cellSize * 0.5f;
            const float dx = std::max(std::abs(p.x - c.x) - half, 0.0f);
            const float dz = std::max(std::abs(p.z - c.z) - half, 0.0f);
            // The small share of the centre distance breaks ties, as when the point lies on the
            // border of two cells. bx and bz are written only when a cell is found.
            const float d =
                dx * dx + dz * dz + 1e-4f * ((p.x - c.x) * (p.x - c.x) + (p.z - c.z) * (p.z - c.z));
            if (d < best) {
                best = d;
                bx = x;
                bz = z;
                found = true;
            }
        }
    }
    return found;
}

bool NavGrid::Connected(int x0, int z0, int x1, int z1) const {
    // Only the target is checked against the grid; the caller must pass a start cell that lies
    // inside it.
    if (!InBounds(x1, z1)) return false;
    const Cell& a = cells_[Index(x0, z0)];
    const Cell& b = cells_[Index(x1, z1)];
    if (!b.walkable() || std::abs(a.height - b.height) > settings_.stepHeight) return false;
    if (x0 != x1 && z0 != z1) {
        // Diagonals only past two open sides.
        return Connected(x0, z0, x1, z0) && Connected(x0, z0, x0, z1);
    }
    return true;
}

bool NavGrid::Clear(Vec3 a, Vec3 b) const {
    const float len = glm::length(Vec2(b.x - a.x, b.z - a.z));
    // At least one step, so that two equal points do not lead to a division by zero below.
    const int steps = std::max(1, static_cast<int>(std::ceil(len / (settings_.cellSize * 0.25f))));
    EnsureLinks();
    int px, pz;
    CellOf(a, px, pz);
    if (!InBounds(px, pz) || !cells_[Index(px, pz)].walkable()) return false;
    // Walked in cell units: the straightening tests many long segments per path.
    const float inv = 1.0f / settings_.cellSize;
    const float ux = (a.x - origin_.x) * inv, uz = (a.z - origin_.z) * inv;
    const float dx = (b.x - a.x) * inv / steps, dz = (b.z - a.z) * inv / steps;
    for (int i = 1; i <= steps; ++i) {
        const float fx = ux + dx * static_cast<float>(i), fz = uz + dz * static_cast<float>(i);
        // Tested before the conversion, which cuts toward zero and would turn -0.3 into cell 0.
        if (fx < 0 || fz < 0) return false;
        const int x = static_cast<int>(fx), z = static_cast<int>(fz);
        if (x == px && z == pz) continue;
        // Samples a quarter cell apart land in the same or a neighbouring cell.
        if (!InBounds(x, z) || !(links_[Index(px, pz)] & NeighbourBit(x - px, z - pz)))
            return false;
        px = x;
        pz = z;
    }
    return true;
}

// ---------------------------------------------------------------- paths

std::vector<Vec3> NavGrid::Straighten(const std::vector<int>& cells, Vec3 start, Vec3 end) const {
    // Turning points of the cell chain, then skip every corner the way to the next
    // one does not need.
    std::vector<Vec3> points{start};
    // The first and last cells are left out because start and end stand in for them. A cell is a
    // turning point when the step into it differs from the step out of it.
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        const int ax = cells[i - 1] % nx_, az = cells[i - 1] / nx_;
        const int bx = cells[i] % nx_, bz = cells[i] / nx_;
        const int cx = cells[i + 1] % nx_, cz = cells[i + 1] / nx_;
        if (bx - ax != cx - bx || bz - az != cz - bz) points.push_back(CellCenter(bx, bz));
    }
    points.push_back(end);
    std::vector<Vec3> out{points.front()};
    size_t anchor = 0;
    while (anchor + 1 < points.size()) {
        // The next point is taken without a test, so each round moves on and the loop ends.
        // Looking ahead stops at the first blocked line, even if a later point would be in sight
        // again.
        size_t next = anchor + 1;
        while (next + 1 < points.size() && Clear(points[anchor], points[next + 1])) ++next;
        out.push_back(points[next]);
        anchor = next;
    }
    return out;
}

NavMeshPathStatus NavGrid::FindPath(Vec3 from, Vec3 to, NavMeshPath& path) const {
    path.Clear();
    // How far an end may lie from walkable cells, as when someone stands in the margin round an
    // obstacle. Cells of 0.25 and a radius of 0.5 allow 1 metre.
    const float snap = std::max(settings_.cellSize * 2, settings_.agentRadius * 2);
    int sx, sz, tx, tz;
    if (empty() || !Nearest(from, snap, sx, sz) || !Nearest(to, snap, tx, tz)) return path.status;
    bool reached = false;
    const std::vector<int> cells = SearchCells(sx, sz, tx, tz, reached);
    // SearchCells must return at least one cell. When the target was not reached, the path ends at
    // the centre of the last cell and is reported as partial.
    const int last = cells.back();
    Vec3 end = CellCenter(last % nx_, last / nx_);
    if (reached) {
        // The destination itself, at ground height, when it lies on the reached cell's ground.
        const Vec3 exact(to.x, SampleHeight(to), to.z);
        if (IsWalkable(to) && Clear(end, exact)) end = exact;
    }
    Vec3 start(from.x, SampleHeight(from), from.z);
    // From a spot that is not walkable the path begins at the snapped cell's centre, so the first
    // corner can differ from the position asked about.
    if (!IsWalkable(from)) start = CellCenter(sx, sz);
    path.corners = Straighten(cells, start, end);
    // Drops a first corner that coincides with the second, as when start and destination are the
    // same spot; the path then has one corner. The first one goes, so the end stays exact.
    if (path.corners.size() >= 2 && glm::length(path.corners[0] - path.corners[1]) < 1e-4f) {
        path.corners.erase(path.corners.begin());
    }
    path.status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return path.status;
}

}  // namespace vm
