/*
 * Checks that a seeded source repeats its sequence and that its draws respect their bounds. Fixed
 * seeds make the statistical checks repeatable: a failure comes from a change in the generator or
 * in how draws are mapped to a range, not from chance.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/core/random.h"

namespace vm {
namespace {

// Replays and walkthroughs store only a seed: the numbers drawn from it must be
// these on every standard library, or a recorded run plays differently elsewhere.
TEST(RandomSource, DrawsTheSameSequenceForASeedEverywhere) {
    RandomSource random(20240611);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(random.Range(0, 100));
    std::vector<float> floats;
    // These follow the eight integers on the same source, so the expected floats depend on that
    // order and number of draws.
    for (int i = 0; i < 4; ++i) floats.push_back(random.Range(-2.0f, 3.0f));

    EXPECT_EQ(ints, (std::vector<int>{94, 94, 60, 65, 56, 9, 25, 94}));
    const std::vector<float> want{-0.463507891f, 0.301305294f, -0.408042192f, 1.52580166f};
    ASSERT_EQ(floats.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_FLOAT_EQ(floats[i], want[i]) << i;
}

TEST(RandomSource, ReseedingStartsTheSequenceAgain) {
    RandomSource random(5);
    const int first = random.Range(0, 1000000);
    const float second = random.Value();
    random.Seed(5);
    // The draws repeat in the same order and with the same arguments as before, as the sequence
    // depends on both.
    EXPECT_EQ(random.Range(0, 1000000), first);
    EXPECT_EQ(random.Value(), second);
}

struct IntRange {
    int min, maxExclusive;
};

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInsideItsBounds) {
    const auto [min, maxExclusive] = GetParam();
    RandomSource random(3);
    for (int i = 0; i < 2000; ++i) {
        const int v = random.Range(min, maxExclusive);
        ASSERT_GE(v, min);
        ASSERT_LT(v, maxExclusive);
    }
}

// IntRange{0, 1} can yield only 0. From INT_MIN to INT_MAX the width is 4294967295, which does not
// fit in an int, so computing it in int would overflow.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{-5, 5},
                                           IntRange{INT_MIN, INT_MAX}, IntRange{INT_MIN, 0},
                                           IntRange{0, INT_MAX}, IntRange{100, 103}));

TEST(RandomSource, ReachesEveryValueOfASmallRangeEvenly) {
    RandomSource random(9);
    std::vector<int> counts(6, 0);
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<size_t>(random.Range(0, 6))];
    for (int c : counts) {
        // With 60000 draws over six values the mean is 10000, and each count must lie strictly
        // between 9000 and 11000.
        EXPECT_GT(c, draws / 6 * 9 / 10);
        EXPECT_LT(c, draws / 6 * 11 / 10);
    }
}

TEST(RandomSource, EmptyOrReversedRangesGiveTheirMinimum) {
    RandomSource random(1);
    EXPECT_EQ(random.Range(4, 4), 4);
    // A reversed range gives its first argument, not the smaller of the two.
    EXPECT_EQ(random.Range(7, 2), 7);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.Range(3.0f, -1.0f), 3.0f);
}

TEST(RandomSource, FloatsStayInTheHalfOpenRange) {
    RandomSource random(12);
    std::set<float> seen;
    for (int i = 0; i < 5000; ++i) {
        const float v = random.Range(-1e30f, 1e30f);
        ASSERT_GE(v, -1e30f);
        // At this magnitude, scaling a draw just below 1 can round up to the bound itself, which
        // the half-open range excludes.
        ASSERT_LT(v, 1e30f);
        const float u = random.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        seen.insert(u);
    }
    EXPECT_GT(seen.size(), 4900u) << "a unit draw should rarely repeat";
}

}  // namespace
}  // namespace vm
