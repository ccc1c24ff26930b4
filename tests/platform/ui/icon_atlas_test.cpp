/*
 * Checks the icon atlas: which names it knows, when an icon gets its cell, and where that cell
 * lies as the atlas grows. Icons are registered once for the whole process, but each test makes
 * its own IconAtlas, which starts with just the white cell. UvRect is what drives it, since asking
 * for a name the first time claims a cell and may add a row. Tests then read pixels or compare
 * rectangles and image versions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ui/icon_atlas.h"

namespace vm::test {
namespace {

// Icons of this test's own: the engine draws only the shapes its UI is built from.
void PaintDot(IconPainter& g) {
    // The circle covers the cell's middle in opaque red, so the pixel there tells this icon from
    // the white ones.
    g.Fill([](Vec2 p) { return sdf::Circle(p, {0, 0}, 0.5f); }, {1, 0, 0, 1});
}
void PaintBar(IconPainter& g) {
    g.Glyph([](Vec2 p) { return sdf::Box(p, {0, 0}, {0.8f, 0.2f}); });
}

// The optional third value is the slice border, and leaving it out, as TestDot does, gives 0.
constexpr IconDefinition kTestIcons[] = {{"TestDot", PaintDot}, {"TestBar", PaintBar, 0.3f}};
// A row's worth more, so the atlas has a reason to grow.
constexpr IconDefinition kTestRow[] = {
    {"TestRow0", PaintBar}, {"TestRow1", PaintBar}, {"TestRow2", PaintBar}, {"TestRow3", PaintBar},
    {"TestRow4", PaintBar}, {"TestRow5", PaintBar}, {"TestRow6", PaintBar}, {"TestRow7", PaintBar}};

}  // namespace

// Registered at namespace scope, so the names are known to every test here without a call of its
// own.
VM_REGISTER_ICONS(kTestIcons)
VM_REGISTER_ICONS(kTestRow)

namespace {

/// The pixel at the middle of a sprite's cell.
const uint8_t* Middle(const IconAtlas& atlas, std::string_view name) {
    // x and z are the left and right edges, y and w the bottom and top. Averaging each pair gives
    // the centre, scaled to pixels by the atlas's present size, so this must be asked again after
    // a growth.
    const Vec4 uv = atlas.UvRect(name);
    const int x = static_cast<int>((uv.x + uv.z) / 2 * atlas.width());
    const int y = static_cast<int>((uv.y + uv.w) / 2 * atlas.height());
    return atlas.Pixel(x, y);
}

TEST(IconAtlasTest, RegisteredIconsFollowTheEnginesShapes) {
    const auto names = IconAtlas::Names();
    ASSERT_GE(names.size(), 7u);
    EXPECT_EQ(names[0], "White");
    const auto dot = std::find(names.begin(), names.end(), "TestDot");
    const auto glow = std::find(names.begin(), names.end(), "Glow");
    ASSERT_NE(dot, names.end());
    // If Glow were missing, its iterator would be the end, which is not before TestDot, so this
    // check covers that too.
    EXPECT_LT(glow, dot);
    EXPECT_TRUE(IconAtlas::Has("TestBar"));
    EXPECT_FALSE(IconAtlas::Has("TestNothing"));
}

TEST(IconAtlasTest, EachIconIsPaintedIntoItsOwnCell) {
    const IconAtlas atlas;
    EXPECT_EQ(atlas.width() % IconAtlas::kCell, 0);
    const uint8_t* dot = Middle(atlas, "TestDot");
    EXPECT_EQ(dot[0], 255);
    EXPECT_EQ(dot[1], 0);
    EXPECT_EQ(dot[3], 255);
    const uint8_t* bar = Middle(atlas, "TestBar");
    EXPECT_EQ(bar[1], 255);  // white glyph, not the red dot
    EXPECT_NE(atlas.UvRect("TestDot"), atlas.UvRect("TestBar"));
}

TEST(IconAtlasTest, AnIconIsPaintedWhenFirstAskedForAndTheImageSaysSo) {
    const IconAtlas atlas;
    const Vec4 uv = atlas.UvRect("TestBar");
    const UiImage before = atlas.image();
    // Called for its effect: the first request for a name gives it a cell and raises the image
    // version, even on a const atlas.
    atlas.UvRect("TestDot");
    const UiImage after = atlas.image();
    EXPECT_EQ(Middle(atlas, "TestDot")[3], 255);
    EXPECT_GT(after.version, before.version) << "the renderer uploads the atlas again";
    atlas.UvRect("TestDot");
    EXPECT_EQ(atlas.image().version, after.version) << "painted once";
    EXPECT_EQ(atlas.UvRect("TestBar"), uv)
        << "a cell keeps its place while the atlas keeps its size";
}

// The atlas holds only what was asked for: one row of cells for the first few icons,
// a row more when they fill it, and every icon still reads from its own cell after.
TEST(IconAtlasTest, TheAtlasGrowsARowAtATimeAndKeepsWhatItHolds) {
    const IconAtlas atlas;
    EXPECT_EQ(atlas.width(), IconAtlas::kColumns * IconAtlas::kCell);
    EXPECT_EQ(atlas.height(), IconAtlas::kCell) << "the white cell alone";
    EXPECT_EQ(atlas.cells(), 1u);
    EXPECT_EQ(atlas.image().pixels, nullptr) << "the atlas keeps no pixels of its own";
    EXPECT_EQ(atlas.image().cells, &atlas) << "the renderer asks it for its cells";
    atlas.UvRect("TestDot");
    // White, TestDot and these six make 1 + 1 + 6 = 8 cells, which is exactly one row.
    for (int i = 0; i < 6; ++i) atlas.UvRect("TestRow" + std::to_string(i));
    EXPECT_EQ(atlas.height(), IconAtlas::kCell) << "eight cells fill the first row";
    // The ninth cell doesn't fit the first row, so this request alone doubles the height.
    atlas.UvRect("TestRow6");
    EXPECT_EQ(atlas.height(), 2 * IconAtlas::kCell);
    EXPECT_EQ(atlas.image().height, atlas.height());
    EXPECT_EQ(atlas.cells(), 9u);
    const uint8_t* dot = Middle(atlas, "TestDot");
    EXPECT_EQ(dot[0], 255);
    EXPECT_EQ(dot[1], 0) << "the dot painted before the atlas grew is still red";
    EXPECT_EQ(dot[3], 255);
    const Vec4 white = atlas.UvRect("White");
    // v runs downwards, so the top edge w is smaller than the bottom edge y. With two rows the
    // upper one spans 0 to 0.5, and the white cell must end inside it.
    EXPECT_LT(white.w, white.y);
    EXPECT_GT(white.y, 0.0f);
    EXPECT_LT(white.y, 0.5f) << "the white cell is in the top row of two";
}

TEST(IconAtlasTest, UnknownNamesReadAsWhiteAndOnlySlicedIconsHaveBorders) {
    const IconAtlas atlas;
    EXPECT_EQ(atlas.UvRect("TestNothing"), atlas.UvRect("White"));
    EXPECT_EQ(atlas.UvRect(""), atlas.UvRect("White"));
    EXPECT_FLOAT_EQ(atlas.SliceBorder("Panel"), 0.45f);
    EXPECT_FLOAT_EQ(atlas.SliceBorder("TestBar"), 0.3f);
    EXPECT_FLOAT_EQ(atlas.SliceBorder("TestDot"), 0.0f);
}

TEST(IconAtlasTest, ANameTakenTwiceIsRefused) {
    // Only the name repeats, as the array and the painter differ from the registered ones, so the
    // clash is found by name.
    const IconDefinition again[] = {{"TestDot", PaintBar}};
    EXPECT_THROW(IconAtlas::Register(again), std::logic_error);
    const IconDefinition nameless[] = {{"", PaintBar}};
    EXPECT_THROW(IconAtlas::Register(nameless), std::logic_error);
}

}  // namespace
}  // namespace vm::test
