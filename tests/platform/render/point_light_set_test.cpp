// The torches lighting a view: the nearest ones to the eye are kept, and a surface is
// lit only by those whose reach meets it, as the shading would give it anyway.

#include <gtest/gtest.h>

#include "platform/render/point_light_set.h"

namespace vm::test {
namespace {

PointLightData Torch(Vec3 at, float range, float intensity = 1) {
    return {at, range, Color{1, 0.6f, 0.3f, 1}, intensity};
}

TEST(PointLightSetTest, KeepsTheNearestToTheEye) {
    std::vector<PointLightData> torches;
    for (int i = 11; i >= 0; --i) torches.push_back(Torch({static_cast<float>(i) * 10, 0, 0}, 4));
    PointLightSet set;
    set.Keep(torches, {0, 0, 0});
    ASSERT_EQ(set.lights().size(), static_cast<size_t>(PointLightSet::kMax));
    for (size_t i = 0; i < set.lights().size(); ++i)
        EXPECT_FLOAT_EQ(set.lights()[i].position.x, static_cast<float>(i) * 10);
}

TEST(PointLightSetTest, ASurfaceIsLitOnlyByTorchesThatReachIt) {
    const Bounds crate{{-1, 0, -1}, {1, 2, 1}};
    struct Case {
        const char* name;
        PointLightData torch;
        bool reaches;
    };
    const Case cases[] = {
        {"inside the box", Torch({0, 1, 0}, 1), true},
        {"beside, within range", Torch({4, 1, 0}, 3.5f), true},
        {"beside, past its range", Torch({6, 1, 0}, 3), false},
        // The nearest point of the box is its corner, not the middle of a face.
        {"off a corner, past its range", Torch({4, 1, 4}, 3.9f), false},
        {"off a corner, within range", Torch({4, 1, 4}, 4.5f), true},
        {"put out", Torch({0, 1, 0}, 5, 0), false},
    };
    for (const Case& c : cases) {
        PointLightSet set;
        set.Keep({Torch({100, 0, 0}, 1), c.torch}, {0, 0, 0});
        PointLightSet::Indices reaching{};
        const int count = set.Reaching(crate, reaching);
        ASSERT_EQ(count, c.reaches ? 1 : 0) << c.name;
        if (c.reaches) {
            EXPECT_EQ(set.lights()[static_cast<size_t>(reaching[0])].range, c.torch.range)
                << c.name;
        }
    }
}

}  // namespace
}  // namespace vm::test
