// The heroes' symbols tell them apart by shape alone, and each portrait carries
// its hero's symbol in its hero's colour.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/ui/icon_atlas.h"

namespace vm::test {
namespace {

/// Calls `visit` for every pixel of a sprite's cell with its place in cell
/// coordinates (-1..1, y up) and its RGBA.
void EachPixelOf(const IconAtlas& atlas, std::string_view name,
                 const std::function<void(Vec2, const uint8_t*)>& visit) {
    const Vec4 uv = atlas.UvRect(name);
    const int x0 = static_cast<int>(std::lround(uv.x * atlas.width()));
    const int y0 = static_cast<int>(std::lround(std::min(uv.y, uv.w) * atlas.height()));
    for (int y = 0; y < IconAtlas::kCell; ++y) {
        for (int x = 0; x < IconAtlas::kCell; ++x) {
            const Vec2 p{(x + 0.5f) / IconAtlas::kCell * 2 - 1,
                         1 - (y + 0.5f) / IconAtlas::kCell * 2};
            visit(p, atlas.Pixel(x0 + x, y0 + y));
        }
    }
}

TEST(HeroSymbolsTest, TheThreeSymbolsDifferInShapeNotOnlyInColour) {
    const IconAtlas atlas;
    const char* symbols[] = {"SymbolLeaf", "SymbolHammer", "SymbolStar"};
    std::vector<std::vector<bool>> masks;
    for (const char* name : symbols) {
        ASSERT_TRUE(IconAtlas::Has(name)) << name;
        std::vector<bool> mask;
        EachPixelOf(atlas, name, [&](Vec2, const uint8_t* rgba) { mask.push_back(rgba[3] > 128); });
        masks.push_back(mask);
    }
    for (size_t a = 0; a < masks.size(); ++a) {
        const auto filled = std::count(masks[a].begin(), masks[a].end(), true);
        EXPECT_GT(filled, IconAtlas::kCell * IconAtlas::kCell / 8) << symbols[a] << " is drawn";
        for (size_t b = a + 1; b < masks.size(); ++b) {
            int both = 0, either = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            // Seen without colour, two symbols share well under two thirds of their ink.
            EXPECT_LT(static_cast<float>(both) / either, 0.6f) << symbols[a] << " " << symbols[b];
        }
    }
}

struct PortraitCase {
    const char* portrait;
    Color color;  // the hero's colour, as its question marks have it
};

class PortraitSymbolTest : public ::testing::TestWithParam<PortraitCase> {};

const PortraitCase kPortraits[] = {{"PortraitAlienor", {0.35f, 0.8f, 0.35f, 1}},
                                   {"PortraitPiere", {0.92f, 0.28f, 0.28f, 1}},
                                   {"PortraitLambert", {0.35f, 0.62f, 1, 1}}};

TEST_P(PortraitSymbolTest, CarriesItsHerosSymbolInTheCorner) {
    const IconAtlas atlas;
    int inHerosColour = 0, inOthers = 0;
    EachPixelOf(atlas, GetParam().portrait, [&](Vec2 p, const uint8_t* rgba) {
        if (glm::length(p - Vec2{0.58f, -0.58f}) > 0.3f) return;
        auto near = [&](Color c) {
            return std::abs(rgba[0] - c.r * 255) + std::abs(rgba[1] - c.g * 255) +
                       std::abs(rgba[2] - c.b * 255) <
                   40;
        };
        for (const PortraitCase& other : kPortraits) {
            if (!near(other.color)) continue;
            (other.portrait == GetParam().portrait ? inHerosColour : inOthers) += 1;
        }
    });
    EXPECT_GT(inHerosColour, 60);
    EXPECT_EQ(inOthers, 0);
}

INSTANTIATE_TEST_SUITE_P(Heroes, PortraitSymbolTest, ::testing::ValuesIn(kPortraits),
                         [](const auto& info) { return std::string(info.param.portrait); });

}  // namespace
}  // namespace vm::test
