// Casters that stand still join the kept shadow map only once settled, leave it the
// frame they move or vanish, and every such change asks for the kept map again.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/shadow_casters.h"

namespace vm::test {
namespace {

struct Fixture {
    ShadowCasters casters;
    int a = 0, b = 0;  // two casters, by address

    /// One frame with these casters; returns whether each joined the kept map.
    std::vector<bool> Frame(const std::vector<std::tuple<const void*, Mat4, int>>& list) {
        std::vector<bool> kept;
        casters.Begin();
        for (const auto& [id, matrix, shape] : list) kept.push_back(casters.Add(id, matrix, shape));
        casters.End();
        return kept;
    }
    /// Frames until both stand settled and the kept map is drawn.
    void Settle(const Mat4& ma, const Mat4& mb) {
        for (int i = 0; i <= ShadowCasters::kSettleFrames; ++i) Frame({{&a, ma, 1}, {&b, mb, 1}});
        casters.MarkDrawn();
    }
};

const Mat4 kHere{1};
const Mat4 kThere = glm::translate(Mat4(1), Vec3(0, 0, 0.01f));

TEST(ShadowCastersTest, AStillCasterJoinsTheKeptMapOnlyOnceSettled) {
    Fixture f;
    for (int i = 0; i < ShadowCasters::kSettleFrames; ++i) {
        EXPECT_EQ(f.Frame({{&f.a, kHere, 1}}), std::vector<bool>{false}) << "frame " << i;
        EXPECT_FALSE(f.casters.KeptChanged()) << "nothing kept yet, frame " << i;
    }
    EXPECT_EQ(f.Frame({{&f.a, kHere, 1}}), std::vector<bool>{true});
    EXPECT_TRUE(f.casters.KeptChanged());
    f.casters.MarkDrawn();
    EXPECT_EQ(f.Frame({{&f.a, kHere, 1}}), std::vector<bool>{true});
    EXPECT_FALSE(f.casters.KeptChanged()) << "the kept map still holds it";
}

TEST(ShadowCastersTest, ChangesToASettledCasterAskForTheKeptMapAgain) {
    struct Case {
        const char* what;
        std::vector<std::tuple<const void*, Mat4, int>> (*next)(Fixture&);
        std::vector<bool> kept;
    };
    const Case cases[] = {
        {"one moves a centimetre",
         [](Fixture& f) {
             return std::vector<std::tuple<const void*, Mat4, int>>{{&f.a, kThere, 1},
                                                                    {&f.b, kHere, 1}};
         },
         {false, true}},
        {"one is gone",
         [](Fixture& f) {
             return std::vector<std::tuple<const void*, Mat4, int>>{{&f.b, kHere, 1}};
         },
         {true}},
        {"another shape took one's place",
         [](Fixture& f) {
             return std::vector<std::tuple<const void*, Mat4, int>>{{&f.a, kHere, 2},
                                                                    {&f.b, kHere, 1}};
         },
         {false, true}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Settle(kHere, kHere);
        EXPECT_EQ(f.Frame(c.next(f)), c.kept) << c.what;
        EXPECT_TRUE(f.casters.KeptChanged()) << c.what;
        f.casters.MarkDrawn();
        // It keeps still from now on: back in the kept map after settling again.
        for (int i = 1; i < ShadowCasters::kSettleFrames; ++i) f.Frame(c.next(f));
        EXPECT_FALSE(f.casters.KeptChanged()) << c.what << ": unsettled, it stays out";
        EXPECT_EQ(f.Frame(c.next(f)), std::vector<bool>(c.kept.size(), true)) << c.what;
    }
}

TEST(ShadowCastersTest, ACasterMissingForAFrameSettlesAgain) {
    Fixture f;
    f.Settle(kHere, kHere);
    f.Frame({{&f.b, kHere, 1}});
    f.casters.MarkDrawn();
    // Back at the same place: it may have been switched off and on, or be a new one.
    EXPECT_EQ(f.Frame({{&f.a, kHere, 1}, {&f.b, kHere, 1}}), (std::vector<bool>{false, true}));
    EXPECT_FALSE(f.casters.KeptChanged());
}

}  // namespace
}  // namespace vm::test
