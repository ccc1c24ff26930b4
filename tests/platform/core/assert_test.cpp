#include "platform/core/assert.h"

#include <gtest/gtest.h>

namespace vm::test {
namespace {

int Half(int even) {
    VM_ASSERT(even % 2 == 0, "Half takes even numbers, not ", even);
    return even / 2;
}

TEST(AssertDeathTest, NamesFileLineConditionAndMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(Half(4), 2);
    EXPECT_DEATH(
        Half(3),
        R"(assert_test\.cpp:[0-9]+: assertion failed: even % 2 == 0: Half takes even numbers, not 3)");
}

TEST(AssertDeathTest, HoldsInThisBuildToo) {
    // The tests are built as Release; the check must not vanish with NDEBUG.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(VM_ASSERT(false), "assertion failed: false");
}

}  // namespace
}  // namespace vm::test
