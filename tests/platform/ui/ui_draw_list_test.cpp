#include <gtest/gtest.h>

#include "platform/ui/ui_draw_list.h"

namespace vm::test {
namespace {

// A fully clear triangle changes no pixel, yet costs a software renderer every pixel
// it covers: it stays out of the list, and only when nothing of it can show.
TEST(UiDrawListTest, LeavesOutOnlyTrianglesThatAreClearAtEveryCorner) {
    const Color clear{1, 1, 1, 0}, faint{1, 1, 1, 0.004f}, solid{0.2f, 0.3f, 0.4f, 1};
    struct Case {
        const char* what;
        Color a, b, c;
        bool kept;
    };
    const Case cases[] = {
        {"clear at every corner", clear, clear, clear, false},
        {"one corner shows, so the fade across it shows", clear, clear, solid, true},
        {"faint but not clear", faint, faint, faint, true},
        {"solid", solid, solid, solid, true},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        list.AddTriangle(UiTexture::Icons, {{0, 0}, {0, 0}, c.a}, {{9, 0}, {1, 0}, c.b},
                         {{0, 9}, {0, 1}, c.c});
        EXPECT_EQ(list.vertices.size(), c.kept ? 3u : 0u) << c.what;
        EXPECT_EQ(list.batches.size(), c.kept ? 1u : 0u) << c.what;
    }
}

TEST(UiDrawListTest, AClearQuadBetweenTwoOfOneTextureKeepsThemInOneBatch) {
    UiDrawList list;
    const Vec4 uv{0, 0, 1, 1};
    list.AddQuad(UiTexture::Font, {0, 0}, {10, 10}, uv, {1, 1, 1, 1});
    list.AddQuad(UiTexture::Icons, {0, 0}, {500, 500}, uv, {0, 0, 0, 0});
    list.AddQuad(UiTexture::Font, {20, 0}, {30, 10}, uv, {1, 1, 1, 1});
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, UiTexture::Font);
    EXPECT_EQ(list.batches[0].count, 12u);
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(list.vertices[6].position.x, 20);
}

}  // namespace
}  // namespace vm::test
