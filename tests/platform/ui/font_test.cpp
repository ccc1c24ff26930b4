// The font's atlas is as tall as its glyphs need: it starts small, grows as text of new
// sizes is laid out, and a glyph baked before the atlas grew still reads from its own
// texels after.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/ui/font.h"

namespace vm::test {
namespace {

std::unique_ptr<Font> GameFont() {
    std::ifstream in(DefaultAssetRoot() / "Fonts/DejaVuSans.ttf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    auto font = Font::FromBytes(bytes.str(), &error);
    EXPECT_NE(font, nullptr) << error;
    return font;
}

/// The coverage texels a placed glyph's uv rectangle covers, row by row.
std::vector<uint8_t> TexelsOf(const Font& font, const PlacedGlyph& g) {
    const UiImage image = font.image();
    const int x0 = static_cast<int>(std::lround(g.uv.x * image.width));
    const int x1 = static_cast<int>(std::lround(g.uv.z * image.width));
    const int top = static_cast<int>(std::lround(g.uv.w * image.height));
    const int bottom = static_cast<int>(std::lround(g.uv.y * image.height));
    std::vector<uint8_t> out;
    for (int y = top; y < bottom; ++y) {
        for (int x = x0; x < x1; ++x)
            out.push_back((*image.pixels)[static_cast<size_t>(y) * image.width + x]);
    }
    return out;
}

PlacedGlyph LayOutOne(Font& font, const char* text, float pixelSize) {
    TextLayoutOptions o;
    o.pixelSize = pixelSize;
    o.wrap = false;
    const auto glyphs = font.Layout(text, {{0, 0}, {2000, 2000}}, o);
    EXPECT_EQ(glyphs.size(), 1u) << text;
    return glyphs.empty() ? PlacedGlyph{} : glyphs[0];
}

/// The alphabet on one line at each pixel size from `from` to `to`.
void LayOutAlphabets(Font& font, int from, int to, int step) {
    TextLayoutOptions o;
    o.wrap = false;
    for (int size = from; size <= to; size += step) {
        o.pixelSize = static_cast<float>(size);
        font.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {{0, 0}, {9000, 300}}, o);
    }
}

TEST(FontTest, TheAtlasGrowsAsGlyphsNeedAndKeepsWhatItBaked) {
    auto font = GameFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->height(), Font::kFirstHeight);
    EXPECT_EQ(font->image().pixels->size(),
              static_cast<size_t>(Font::kAtlasSize) * Font::kFirstHeight);

    const PlacedGlyph first = LayOutOne(*font, "W", 40);
    const std::vector<uint8_t> baked = TexelsOf(*font, first);
    ASSERT_FALSE(baked.empty());
    EXPECT_GT(*std::max_element(baked.begin(), baked.end()), 200);

    // Lines of letters at many sizes fill shelf after shelf below it.
    LayOutAlphabets(*font, 20, 60, 4);
    EXPECT_GT(font->height(), Font::kFirstHeight);
    EXPECT_LE(font->height(), Font::kAtlasSize);
    EXPECT_EQ(font->image().pixels->size(), static_cast<size_t>(Font::kAtlasSize) * font->height());

    const PlacedGlyph again = LayOutOne(*font, "W", 40);
    EXPECT_NE(again.uv, first.uv) << "the same texels, a taller atlas";
    EXPECT_EQ(TexelsOf(*font, again), baked);
}

TEST(FontTest, AnAtlasThatFillsUpStartsOverAndStillDrawsTheText) {
    auto font = GameFont();
    ASSERT_NE(font, nullptr);
    // Far more large glyphs than a square atlas holds.
    LayOutAlphabets(*font, 60, 200, 10);
    EXPECT_LE(font->height(), Font::kAtlasSize);
    const PlacedGlyph w = LayOutOne(*font, "W", 40);
    const std::vector<uint8_t> texels = TexelsOf(*font, w);
    ASSERT_FALSE(texels.empty());
    EXPECT_GT(*std::max_element(texels.begin(), texels.end()), 200);
    EXPECT_GE(w.uv.x, 0.0f);
    EXPECT_LE(w.uv.z, 1.0f);
    EXPECT_LE(w.uv.y, 1.0f);
    EXPECT_GE(w.uv.w, 0.0f);
}

}  // namespace
}  // namespace vm::test
