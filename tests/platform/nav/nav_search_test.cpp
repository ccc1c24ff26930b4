/*
 * Runs the grid's two path searches on the same random pairs of cells and demands equal results,
 * then checks the paths FindPath gives before and after a wall is opened. Cells travel as single
 * indexes, z times width plus x, so the helpers split them with % and /. Each grid is reset to
 * flat ground, shaped by writing cells directly, and then touched before it is searched, so that
 * what the grid has cached follows the cells.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/text.h"
#include "platform/nav/nav_grid.h"

namespace vm {

/// Reaches into the grid's two searches: the jumping one the game uses and the
/// plain cell-by-cell A* it must agree with.
class NavGridProbe {
  public:
    explicit NavGridProbe(const NavGrid& grid) : grid_(grid) {}
    std::vector<int> Fast(int sx, int sz, int tx, int tz, bool& reached) const {
        return grid_.SearchCells(sx, sz, tx, tz, reached);
    }
    std::vector<int> Plain(int sx, int sz, int tx, int tz, bool& reached) const {
        // FloodCells is entered directly here, so the link data is brought up to date first.
        grid_.EnsureLinks();
        return grid_.FloodCells(sx, sz, tx, tz, reached);
    }
    bool Linked(int a, int b) const {
        const int w = grid_.width();
        // Being connected is not enough: the larger of the two offsets must be 1, which rules out
        // a repeated cell as well as a jump over several cells. With a width of 40, cell 85 is x
        // 5, z 2.
        return grid_.Connected(a % w, a / w, b % w, b / w) &&
               std::max(std::abs(a % w - b % w), std::abs(a / w - b / w)) == 1;
    }

  private:
    const NavGrid& grid_;
};

namespace test {
namespace {

// The shape callback gets a grid already reset to nx by nz cells; the test calls Touch once it
// returns.
struct GridCase {
    const char* name;
    int nx, nz;
    /// Shapes the flat grid: blocks cells and raises floors.
    std::function<void(NavGrid&, RandomSource&)> shape;
};

void Walls(NavGrid& g, RandomSource&) {
    for (int z = 8; z < g.depth(); z += 8) {
        for (int x = 0; x < g.width(); ++x) {
            // Two gaps per wall shift from row to row, so paths must weave. At z = 8 they are x 13
            // to 15 and 32 to 33; at z = 16 they are x 5 to 7 and 24 to 25.
            const bool gap =
                (x >= 5 + z % 16 && x < 8 + z % 16) || (x >= 40 - z % 24 && x < 42 - z % 24);
            g.mutableCell(x, z).blocked = !gap;
        }
    }
}

void Scatter(NavGrid& g, RandomSource& random) {
    for (int z = 0; z < g.depth(); ++z) {
        for (int x = 0; x < g.width(); ++x) g.mutableCell(x, z).blocked = random.Value() < 0.3f;
    }
}

/// Floors at a few heights in blocks: some neighbours differ by more than a step,
/// and a diagonal can be open one way only.
void Terraces(NavGrid& g, RandomSource& random) {
    // Each 3 by 3 block takes one level, and each cell adds 0, 0.05 or 0.1. The upper bound of
    // Range is exclusive, or the index could run past the four levels.
    static constexpr float kLevels[] = {0, 0.3f, 0.6f, 1.0f};
    for (int bz = 0; bz < g.depth(); bz += 3) {
        for (int bx = 0; bx < g.width(); bx += 3) {
            const float h = kLevels[random.Range(0, 4)];
            for (int z = bz; z < std::min(bz + 3, g.depth()); ++z) {
                for (int x = bx; x < std::min(bx + 3, g.width()); ++x) {
                    g.mutableCell(x, z).height = h + 0.05f * random.Range(0, 3);
                    g.mutableCell(x, z).blocked = random.Value() < 0.08f;
                }
            }
        }
    }
}

/// A sealed room in the middle: goals inside it from outside are out of reach.
void Pen(NavGrid& g, RandomSource& random) {
    // The scatter goes first because the loop below overwrites its cells: walls on rows and
    // columns 10 and 20, open floor from 11 to 19.
    Scatter(g, random);
    for (int z = 10; z <= 20; ++z) {
        for (int x = 10; x <= 20; ++x) {
            const bool wall = x == 10 || x == 20 || z == 10 || z == 20;
            g.mutableCell(x, z).blocked = wall;
            if (!wall) g.mutableCell(x, z).blocked = false;
        }
    }
}

const GridCase kCases[] = {
    {"open", 40, 30, [](NavGrid&, RandomSource&) {}},
    {"walls", 48, 56, Walls},
    {"scatter", 40, 40, Scatter},
    {"terraces", 45, 45, Terraces},
    {"pen", 32, 32, Pen},
};

// Expects a chain of adjacent cells, since a longer jump would still count as one step. A single
// cell costs 0.
float ChainCost(const std::vector<int>& cells, int width) {
    float total = 0;
    for (size_t i = 1; i < cells.size(); ++i) {
        const bool diagonal =
            cells[i] % width != cells[i - 1] % width && cells[i] / width != cells[i - 1] / width;
        total += diagonal ? 1.41421356f : 1.0f;
    }
    return total;
}

// Length of the shortest eight-way walk over open ground: 3 cells across and 1 along gives 3 +
// 0.414 = 3.414.
float OctileTo(int cell, int width, int tx, int tz) {
    const float dx = std::abs(cell % width - tx), dz = std::abs(cell / width - tz);
    return std::max(dx, dz) + 0.41421356f * std::min(dx, dz);
}

TEST(NavSearch, JumpingSearchFindsPathsAsShortAsThePlainOne) {
    for (const GridCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Seeded anew for each case, so a case's grid and pairs do not depend on the cases before
        // it.
        RandomSource random(7);
        NavBakeSettings settings;
        settings.cellSize = 0.5f;
        NavGrid grid;
        grid.Reset(settings, Vec3(0), c.nx, c.nz);
        c.shape(grid, random);
        grid.Touch();
        std::vector<int> open;
        for (int z = 0; z < c.nz; ++z) {
            for (int x = 0; x < c.nx; ++x) {
                if (grid.cell(x, z).walkable()) open.push_back(z * c.nx + x);
            }
        }
        const NavGridProbe probe(grid);
        int complete = 0, partial = 0;
        for (int i = 0; i < 300; ++i) {
            const int s = open[random.Range(0, static_cast<int>(open.size()))];
            const int t = open[random.Range(0, static_cast<int>(open.size()))];
            SCOPED_TRACE(Concat("from ", s % c.nx, ",", s / c.nx, " to ", t % c.nx, ",", t / c.nx));
            bool fastReached = false, plainReached = false;
            const std::vector<int> fast =
                probe.Fast(s % c.nx, s / c.nx, t % c.nx, t / c.nx, fastReached);
            const std::vector<int> plain =
                probe.Plain(s % c.nx, s / c.nx, t % c.nx, t / c.nx, plainReached);
            // These two stop the test on failure: the branches below assume both searches agree,
            // and front() and back() need a cell to read.
            ASSERT_EQ(fastReached, plainReached);
            ASSERT_FALSE(fast.empty());
            EXPECT_EQ(fast.front(), s);
            // The jumping search must hand back the cells between its jumps too, each one linked
            // to the last.
            for (size_t k = 1; k < fast.size(); ++k)
                ASSERT_TRUE(probe.Linked(fast[k - 1], fast[k]));
            if (fastReached) {
                ++complete;
                EXPECT_EQ(fast.back(), t);
                // Costs are compared rather than cells, because equally short paths may run
                // through different cells.
                EXPECT_NEAR(ChainCost(fast, c.nx), ChainCost(plain, c.nx), 1e-3f);
            } else {
                ++partial;
                // Both stop as near the goal as the start's side lets them.
                EXPECT_NEAR(OctileTo(fast.back(), c.nx, t % c.nx, t / c.nx),
                            OctileTo(plain.back(), c.nx, t % c.nx, t / c.nx), 1e-3f);
            }
        }
        // Guards against a case that passes without ever having compared a complete path, or a
        // partial one for the pen.
        EXPECT_GT(complete, 0);
        if (std::string(c.name) == "pen") {
            EXPECT_GT(partial, 0);
        }
    }
}

TEST(NavSearch, OutOfReachGoalsGivePartialPathsToTheNearestReachableCell) {
    NavBakeSettings settings;
    NavGrid grid;
    grid.Reset(settings, Vec3(0), 20, 20);
    for (int x = 0; x < 20; ++x) grid.mutableCell(x, 10).blocked = true;  // splits the yard
    grid.Touch();
    NavMeshPath path;
    const float cell = settings.cellSize;
    const Vec3 from = grid.CellCenter(3, 2), to = grid.CellCenter(15, 17);
    EXPECT_EQ(grid.FindPath(from, to, path), NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    int ex, ez;
    // Corners are world points, so the last one is turned back into a cell. From (15, 9) the goal
    // at (15, 17) is 8 cells off; its neighbour (14, 9) is 8.41 off.
    grid.CellOf(path.corners.back(), ex, ez);
    EXPECT_EQ(ex, 15);
    EXPECT_EQ(ez, 9);  // at the wall, straight below the goal
    // Opening a gap must be noticed: the cached components follow the grid.
    grid.mutableCell(0, 10).blocked = false;
    grid.Touch();
    EXPECT_EQ(grid.FindPath(from, to, path), NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::length(path.corners.back() - to), cell);
    // Corners are joined by straight lines, so each stretch between two of them must be clear as
    // well.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_TRUE(grid.Clear(path.corners[i - 1], path.corners[i]));
    }
}

}  // namespace
}  // namespace test
}  // namespace vm
