// Taking ground out of a baked grid and giving it back: only the cells at the
// height of the box's top go, so the floor of a gorge under a deck stays.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/nav/nav_grid.h"

namespace vm::test {
namespace {

class NavGroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        NavBakeSettings s;
        s.cellSize = 1;
        grid.Reset(s, Vec3{0}, 6, 6);
        // Column x = 4 is a floor 5 m down, under where the deck reaches.
        for (int z = 0; z < 6; ++z) grid.mutableCell(4, z).height = -5;
        grid.mutableCell(1, 1).blocked = true;
        grid.Touch();
    }
    NavGrid grid;
};

TEST_F(NavGroundTest, TakesTheDeckCellsOnlyAndGivesThemBack) {
    const uint64_t before = grid.version();
    // A deck from x 1 to 5, z 0 to 3, its top at 0.
    const std::vector<int> taken = grid.TakeGround({1, -0.2f, 0}, {5, 0, 3});
    EXPECT_GT(grid.version(), before);

    struct Case {
        int x, z;
        bool walkable;
        const char* why;
    };
    const Case cases[] = {
        {2, 1, false, "under the deck"},           {3, 2, false, "under the deck"},
        {4, 1, true, "the floor far below stays"}, {0, 1, true, "beside the deck"},
        {2, 4, true, "beyond the deck"},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.cell(c.x, c.z).walkable(), c.walkable) << c.why;
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 1 * 6 + 1), 1) << "blocked, but ground";

    grid.PutGround(taken);
    EXPECT_TRUE(grid.cell(2, 1).walkable());
    EXPECT_TRUE(grid.cell(3, 2).walkable());
    EXPECT_FALSE(grid.cell(1, 1).walkable()) << "its own obstacle still stands";
}

TEST_F(NavGroundTest, NothingToTakeLeavesTheGridAsItWas) {
    const uint64_t before = grid.version();
    EXPECT_TRUE(grid.TakeGround({20, 0, 20}, {22, 0, 22}).empty()) << "outside the grid";
    EXPECT_TRUE(grid.TakeGround({4, -9, 0}, {4.9f, -8, 6}).empty()) << "no cell at that height";
    grid.PutGround({-1, 999});  // stale cells from a grid baked since are skipped
    EXPECT_EQ(grid.version(), before);
}

}  // namespace
}  // namespace vm::test
