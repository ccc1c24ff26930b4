// Path search over the grid's cells. Queries run many times a frame (every agent
// re-plans when a door moves), so everything that depends only on the grid is
// worked out once per change: the links, which cells jumps may cross, how far a
// straight scan runs from each cell, and the connected components.

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_grid.h"

namespace vm {
namespace {

// Neighbours are numbered row by row with the centre left out, so k and 7 - k point opposite ways
// and 1, 3, 4 and 6 are the straight steps. The link bits, DirOf, RunOf and arrived_ all rely on
// this order and must change together with it.
constexpr int kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kDz[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr float kDiagonal = 1.41421356f;
constexpr uint8_t kWalkable = 1;
constexpr uint8_t kRegular = 2;  // set while building: the cell's own links are plain
constexpr uint8_t kJumpable = 4;

/// The neighbour index of a step (dx, dz), both in -1..1 and not both 0.
constexpr int DirOf(int dx, int dz) {
    // The centre (i = 4) has no number, so later indices move down by one: step (1, 0) gives i = 5
    // and index 4, while (0, -1) gives i = 1 and stays 1.
    const int i = (dz + 1) * 3 + (dx + 1);
    return i < 4 ? i : i - 1;
}

/// Straight direction k as an index into the run tables, or -1 for a diagonal.
constexpr int RunOf(int k) {
    switch (k) {
        case 3:
            return 0;
        case 4:
            return 1;
        case 1:
            return 2;
        case 6:
            return 3;
        default:
            return -1;
    }
}

constexpr uint8_t Bit(int k) {
    return static_cast<uint8_t>(1u << k);
}

// Length of the shortest 8-way route over open floor: 3 cells across and 1 down is one diagonal
// and two straight steps, 3 + 0.414 = 3.414. Obstacles can only lengthen a route, so this never
// overestimates, which A* needs to find shortest paths.
float Octile(int dx, int dz) {
    const float ax = static_cast<float>(std::abs(dx)), az = static_cast<float>(std::abs(dz));
    return std::max(ax, az) + (kDiagonal - 1) * std::min(ax, az);
}

}  // namespace

// A cell counts as visited or closed when its entry equals stamp_, so raising the stamp empties
// both arrays without touching them. When the 32-bit counter wraps to 0, old entries could match
// again, so both are cleared and counting restarts at 1.
void NavGrid::NewStamp() const {
    if (++stamp_ == 0) {
        std::fill(visited_.begin(), visited_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        stamp_ = 1;
    }
}

// The tables are rebuilt when version_ has moved on since the last build, so a cell edited without
// Touch() leaves them stale. Links and flags come first because the runs and components are
// computed from them.
void NavGrid::EnsureLinks() const {
    if (linksVersion_ == version_ && links_.size() == cells_.size()) return;
    const size_t n = cells_.size();
    links_.assign(n, 0);
    flags_.assign(n, 0);
    // Scratch contents outlive a grid change of the same size, since the stamps already void them.
    // A new size needs fresh arrays, with stamps at 0 so that the first NewStamp, giving 1,
    // matches no cell.
    if (cost_.size() != n) {
        cost_.assign(n, 0);
        parent_.assign(n, -1);
        visited_.assign(n, 0);
        closed_.assign(n, 0);
        stamp_ = 0;
    }
    arrived_.assign(n, -1);
    for (size_t i = 0; i < n; ++i) flags_[i] = cells_[i].walkable() ? kWalkable : 0;
    auto open = [&](int x, int z) { return InBounds(x, z) && (flags_[Index(x, z)] & kWalkable); };
    for (int z = 0; z < nz_; ++z) {
        for (int x = 0; x < nx_; ++x) {
            uint8_t& flags = flags_[Index(x, z)];
            if (!(flags & kWalkable)) {
                // An unwalkable cell has no links that could deviate, so it counts as regular.
                // Otherwise each cell next to a wall would lose kJumpable.
                flags |= kRegular;
                continue;
            }
            uint8_t bits = 0, plain = 0;
            for (int k = 0; k < 8; ++k) {
                const int ax = x + kDx[k], az = z + kDz[k];
                if (Connected(x, z, ax, az)) bits |= Bit(k);
                // The link as walkability alone would give it: a diagonal also needs both cells
                // beside it open. If Connected refuses such a step, say for a height difference,
                // bits and plain differ and the cell is not regular.
                if (open(ax, az) && (!kDx[k] || !kDz[k] || (open(ax, z) && open(x, az))))
                    plain |= Bit(k);
            }
            links_[Index(x, z)] = bits;
            if (bits == plain) flags |= kRegular;
        }
    }
    // A jump may cross a cell only when its whole block is plain: the pruning of
    // neighbours reasons about the paths around it from walkability alone.
    for (int z = 0; z < nz_; ++z) {
        for (int x = 0; x < nx_; ++x) {
            bool plain = true;
            for (int dz = -1; dz <= 1 && plain; ++dz) {
                for (int dx = -1; dx <= 1 && plain; ++dx) {
                    // Positions outside the grid are skipped, so lying on the border does not stop
                    // a cell from being jumpable.
                    if (InBounds(x + dx, z + dz)) plain = flags_[Index(x + dx, z + dz)] & kRegular;
                }
            }
            if (plain) flags_[Index(x, z)] |= kJumpable;
        }
    }
    BuildRuns();
    BuildComponents();
    linksVersion_ = version_;
}

// Fills the tables that let JumpStraight answer without scanning. Each walkable cell takes its
// value from the next cell along the direction, so the whole grid costs one pass per direction.
void NavGrid::BuildRuns() const {
    auto open = [&](int x, int z) { return InBounds(x, z) && (flags_[Index(x, z)] & kWalkable); };
    static constexpr int kStraight[4] = {3, 4, 1, 6};
    for (int r = 0; r < 4; ++r) {
        const int k = kStraight[r], dx = kDx[k], dz = kDz[k];
        std::vector<int32_t>& run = runs_[r];
        run.assign(cells_.size(), 0);
        // Sweep against the direction so the next cell's run is known.
        const int z0 = dz > 0 ? nz_ - 1 : 0, zStep = dz > 0 ? -1 : 1;
        const int x0 = dx > 0 ? nx_ - 1 : 0, xStep = dx > 0 ? -1 : 1;
        for (int z = z0; z >= 0 && z < nz_; z += zStep) {
            for (int x = x0; x >= 0 && x < nx_; x += xStep) {
                const int c = Index(x, z);
                if (!(flags_[c] & kWalkable)) continue;
                // A neighbour beside the way that the cell behind cannot reach directly.
                const bool forced = dx ? (open(x, z - 1) && !open(x - dx, z - 1)) ||
                                             (open(x, z + 1) && !open(x - dx, z + 1))
                                       : (open(x - 1, z) && !open(x - 1, z - dz)) ||
                                             (open(x + 1, z) && !open(x + 1, z - dz));
                if (!(flags_[c] & kJumpable) || forced) {
                    // Zero steps with the stop bit set: the scan ends on this very cell. If C is
                    // such a cell and A, B, C lie in a row, C holds 1, B holds 3 and A holds 5,
                    // which reads as 2 steps and a jump point. A cell that is neither a jump point
                    // nor linked onward keeps 0, so a dead end counts up 0, 2, 4.
                    run[c] = 1;
                } else if (links_[c] & Bit(k)) {
                    run[c] = run[Index(x + dx, z + dz)] + 2;
                }
            }
        }
    }
}

// Flood fill with an explicit stack, so large floors cannot overflow the call stack. A cell is
// numbered when pushed, which keeps it from being pushed twice.
void NavGrid::BuildComponents() const {
    component_.assign(cells_.size(), -1);
    std::vector<int> stack;
    int next = 0;
    for (int seed = 0; seed < static_cast<int>(cells_.size()); ++seed) {
        if (!(flags_[seed] & kWalkable) || component_[seed] >= 0) continue;
        component_[seed] = next;
        stack.push_back(seed);
        while (!stack.empty()) {
            const int c = stack.back();
            stack.pop_back();
            const int x = c % nx_, z = c / nx_;
            for (int k = 0; k < 8; ++k) {
                const int ax = x + kDx[k], az = z + kDz[k];
                if (!InBounds(ax, az)) continue;
                const int a = Index(ax, az);
                // Either way round: a diagonal can be open one way only.
                const bool joined = (links_[c] & Bit(k)) || (links_[a] & Bit(7 - k));
                if (!joined || component_[a] >= 0) continue;
                component_[a] = next;
                stack.push_back(a);
            }
        }
        ++next;
    }
}

int NavGrid::NearestInComponent(int tx, int tz, int component) const {
    // Rings of growing Chebyshev radius; the octile distance of ring r is at least r.
    int best = -1;
    float bestD = 0;
    const int limit = std::max(nx_, nz_);
    for (int r = 0; r <= limit; ++r) {
        // A first hit need not be the nearest. One at the corner of ring 5 is 7.07 away, so rings
        // 6 and 7 are still searched, as a cell straight along ring 6 is only 6 away. Ring 8
        // cannot improve on it.
        if (best >= 0 && static_cast<float>(r) > bestD) break;
        for (int z = tz - r; z <= tz + r; ++z) {
            const bool edgeRow = z == tz - r || z == tz + r;
            // Top and bottom rows are walked in full; the rows between touch only the ring's left
            // and right cells, 2 * r apart.
            for (int x = tx - r; x <= tx + r; x += edgeRow ? 1 : 2 * r) {
                if (InBounds(x, z) && component_[Index(x, z)] == component) {
                    const float d = Octile(x - tx, z - tz);
                    if (best < 0 || d < bestD) {
                        bestD = d;
                        best = Index(x, z);
                    }
                }
                if (r == 0) break;
            }
        }
    }
    return best;
}

// Looks up where a straight scan from c ends: the goal if it lies on the way, else the stored jump
// point, else -1 for a dead end. The goal is checked here because the run tables are shared by all
// queries and know nothing of it.
int NavGrid::JumpStraight(int c, int k, int goal) const {
    const int32_t run = runs_[RunOf(k)][c];
    const int dist = run >> 1;
    const int x = c % nx_, z = c / nx_, gx = goal % nx_, gz = goal / nx_;
    // Steps to the goal along k, negative when it lies behind or -1 when it is on another line.
    // With run = 7 the scan covers 3 steps, so a goal 2 ahead is returned before the jump point 3
    // ahead.
    const int along =
        kDx[k] ? (gz == z ? (gx - x) * kDx[k] : -1) : (gx == x ? (gz - z) * kDz[k] : -1);
    if (along >= 0 && along <= dist) return goal;
    if (!(run & 1)) return -1;
    return Index(x + kDx[k] * dist, z + kDz[k] * dist);
}

int NavGrid::Jump(int c, int k, int goal) const {
    if (RunOf(k) >= 0) {
        if (c == goal) return c;
        return JumpStraight(c, k, goal);
    }
    const int dx = kDx[k], dz = kDz[k];
    const int kx = DirOf(dx, 0), kz = DirOf(0, dz);
    for (;;) {
        // Beyond a cell that is not jumpable the pruning rules do not hold, so the jump ends there
        // and Successors then expands all its links.
        if (c == goal || !(flags_[c] & kJumpable)) return c;
        const uint8_t links = links_[c];
        // A diagonal cell becomes a jump point when a straight scan from it finds something,
        // because the path may have to turn here. The link is tested first, as JumpStraight
        // expects a cell that has been entered.
        if ((links & Bit(kx)) && JumpStraight(c + dx, kx, goal) >= 0) return c;
        if ((links & Bit(kz)) && JumpStraight(c + dz * nx_, kz, goal) >= 0) return c;
        if (!(links & Bit(k))) return -1;
        c += dx + dz * nx_;
    }
}

// Drops the directions whose cells the parent reaches at least as cheaply without passing through
// c. After a diagonal step three directions remain; after a straight one, all but the three
// leading back. The start (arrivedBy -1) and cells that are not jumpable keep every link.
uint8_t NavGrid::Successors(int c, int arrivedBy) const {
    const uint8_t links = links_[c];
    if (arrivedBy < 0 || !(flags_[c] & kJumpable)) return links;
    const int dx = kDx[arrivedBy], dz = kDz[arrivedBy];
    uint8_t keep = 0;
    if (dx && dz) {
        keep = Bit(DirOf(dx, 0)) | Bit(DirOf(0, dz)) | Bit(arrivedBy);
    } else if (dx) {
        keep = Bit(arrivedBy) | Bit(DirOf(dx, 1)) | Bit(DirOf(dx, -1)) | Bit(DirOf(0, 1)) |
               Bit(DirOf(0, -1));
    } else {
        keep = Bit(arrivedBy) | Bit(DirOf(1, dz)) | Bit(DirOf(-1, dz)) | Bit(DirOf(1, 0)) |
               Bit(DirOf(-1, 0));
    }
    return links & keep;
}

bool NavGrid::JumpSearch(int start, int goal, std::vector<int>& cells) const {
    NewStamp();
    const int gx = goal % nx_, gz = goal / nx_;
    auto heuristic = [&](int c) { return Octile(c % nx_ - gx, c / nx_ - gz); };
    open_.clear();
    cost_[start] = 0;
    parent_[start] = -1;
    arrived_[start] = -1;
    visited_[start] = stamp_;
    open_.push_back({heuristic(start), 0, start});
    bool reached = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), OpenItem::Later);
        const int current = open_.back().cell;
        open_.pop_back();
        // A cell is pushed again whenever a cheaper way to it turns up, and its older entries stay
        // in the heap. The cheapest pops first, so later ones find the cell closed.
        if (closed_[current] == stamp_) continue;
        closed_[current] = stamp_;
        if (current == goal) {
            reached = true;
            break;
        }
        const int cx = current % nx_, cz = current / nx_;
        const uint8_t next = Successors(current, arrived_[current]);
        for (int k = 0; k < 8; ++k) {
            if (!(next & Bit(k))) continue;
            const int j = Jump(Index(cx + kDx[k], cz + kDz[k]), k, goal);
            if (j < 0 || closed_[j] == stamp_) continue;
            // A leg runs in a single direction, so the larger coordinate difference is its step
            // count: 3 diagonal steps cost 3 * 1.414 = 4.243.
            const int steps = std::max(std::abs(j % nx_ - cx), std::abs(j / nx_ - cz));
            const float g = cost_[current] + steps * ((kDx[k] && kDz[k]) ? kDiagonal : 1.0f);
            if (visited_[j] == stamp_ && g >= cost_[j]) continue;
            visited_[j] = stamp_;
            cost_[j] = g;
            parent_[j] = current;
            arrived_[j] = static_cast<int8_t>(k);
            open_.push_back({g + heuristic(j), g, j});
            std::push_heap(open_.begin(), open_.end(), OpenItem::Later);
        }
    }
    if (!reached) return false;
    // Jump points back to the start, each leg filled in cell by cell.
    cells.clear();
    for (int c = goal; c != start;) {
        const int p = parent_[c];
        // Unit step from c back towards its parent: from (5, 5) to (2, 2) it is (-1, -1), adding
        // (5, 5), (4, 4) and (3, 3). The parent itself is added by the next leg, or after the loop
        // when it is the start.
        const int sx = (p % nx_ > c % nx_) - (p % nx_ < c % nx_);
        const int sz = (p / nx_ > c / nx_) - (p / nx_ < c / nx_);
        for (; c != p; c += sx + sz * nx_) cells.push_back(c);
    }
    cells.push_back(start);
    std::reverse(cells.begin(), cells.end());
    return true;
}

std::vector<int> NavGrid::SearchCells(int sx, int sz, int tx, int tz, bool& reached) const {
    EnsureLinks();
    const int start = Index(sx, sz), goal = Index(tx, tz);
    std::vector<int> cells;
    // Components ignore the direction of links, so sharing one does not prove a way exists. When
    // the jump search fails on a one-way diagonal, FloodCells runs instead and sets reached anew.
    reached = component_[start] == component_[goal];
    // Out of reach: head for the cell of the start's component nearest the goal,
    // which is where a search flooding the component would end.
    const int target = reached ? goal : NearestInComponent(tx, tz, component_[start]);
    if (target >= 0 && JumpSearch(start, target, cells)) return cells;
    return FloodCells(sx, sz, tx, tz, reached);
}

// Follows single links without pruning and remembers the closed cell with the smallest heuristic.
// If the goal is never closed, the path leads to that cell; at worst it is the start alone, so the
// result is never empty.
std::vector<int> NavGrid::FloodCells(int sx, int sz, int tx, int tz, bool& reached) const {
    NewStamp();
    auto heuristic = [&](int x, int z) { return Octile(x - tx, z - tz); };
    const int start = Index(sx, sz), goal = Index(tx, tz);
    open_.clear();
    cost_[start] = 0;
    parent_[start] = -1;
    visited_[start] = stamp_;
    open_.push_back({heuristic(sx, sz), 0, start});
    int best = start;
    float bestH = heuristic(sx, sz);
    reached = false;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), OpenItem::Later);
        const int current = open_.back().cell;
        open_.pop_back();
        if (closed_[current] == stamp_) continue;
        closed_[current] = stamp_;
        const int cx = current % nx_, cz = current / nx_;
        const float h = heuristic(cx, cz);
        if (h < bestH) {
            bestH = h;
            best = current;
        }
        if (current == goal) {
            reached = true;
            best = goal;
            break;
        }
        const uint8_t links = links_[current];
        for (int k = 0; k < 8; ++k) {
            if (!(links & Bit(k))) continue;
            const int n = Index(cx + kDx[k], cz + kDz[k]);
            if (closed_[n] == stamp_) continue;
            const float g = cost_[current] + ((kDx[k] && kDz[k]) ? kDiagonal : 1.0f);
            if (visited_[n] == stamp_ && g >= cost_[n]) continue;
            visited_[n] = stamp_;
            cost_[n] = g;
            parent_[n] = current;
            open_.push_back({g + heuristic(cx + kDx[k], cz + kDz[k]), g, n});
            std::push_heap(open_.begin(), open_.end(), OpenItem::Later);
        }
    }
    std::vector<int> cells;
    for (int c = best; c != -1; c = parent_[c]) cells.push_back(c);
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace vm
