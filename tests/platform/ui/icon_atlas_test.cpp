#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/ui/icon_atlas.h"

namespace vm::test {
namespace {

// Icons of this test's own: the engine draws only the shapes its UI is built from.
void PaintDot(IconPainter& g) {
    g.Fill([](Vec2 p) { return sdf::Circle(p, {0, 0}, 0.5f); }, {1, 0, 0, 1});
}
void PaintBar(IconPainter& g) {
    g.Glyph([](Vec2 p) { return sdf::Box(p, {0, 0}, {0.8f, 0.2f}); });
}

constexpr IconDefinition kTestIcons[] = {{"TestDot", PaintDot}, {"TestBar", PaintBar, 0.3f}};

}  // namespace

VM_REGISTER_ICONS(kTestIcons)

namespace {

/// The pixel at the middle of a sprite's cell.
const uint8_t* Middle(const IconAtlas& atlas, std::string_view name) {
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
    // The dot's cell, read straight from the image, is still empty.
    const size_t dot = static_cast<size_t>(
        std::find(IconAtlas::Names().begin(), IconAtlas::Names().end(), "TestDot") -
        IconAtlas::Names().begin());
    const int columns = atlas.width() / IconAtlas::kCell;
    const int x = static_cast<int>(dot % columns) * IconAtlas::kCell + IconAtlas::kCell / 2;
    const int y = static_cast<int>(dot / columns) * IconAtlas::kCell + IconAtlas::kCell / 2;
    auto alphaAt = [&](const UiImage& image) {
        return (*image.pixels)[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(before), 0);
    atlas.UvRect("TestDot");
    const UiImage after = atlas.image();
    EXPECT_EQ(alphaAt(after), 255);
    EXPECT_GT(after.version, before.version) << "the renderer uploads the atlas again";
    atlas.UvRect("TestDot");
    EXPECT_EQ(atlas.image().version, after.version) << "painted once";
    EXPECT_EQ(atlas.UvRect("TestBar"), uv);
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
    const IconDefinition again[] = {{"TestDot", PaintBar}};
    EXPECT_THROW(IconAtlas::Register(again), std::logic_error);
    const IconDefinition nameless[] = {{"", PaintBar}};
    EXPECT_THROW(IconAtlas::Register(nameless), std::logic_error);
}

}  // namespace
}  // namespace vm::test
