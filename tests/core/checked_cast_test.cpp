/*
 * Tests toIndex and checkedCast<T>. Each converts a value and throws std::out_of_range when the
 * target type cannot hold it: -1 as an index, INT_MAX + 1 into int, 256 into unsigned char, -1
 * into uint32_t.
 */
#include "core/checked_cast.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace quenlith {
namespace {

TEST(CheckedCast, PassesValuesTheTargetHoldsAndRefusesTheRest) {
    EXPECT_EQ(toIndex(0), 0u);
    EXPECT_EQ(toIndex(INT_MAX), static_cast<std::size_t>(INT_MAX));
    EXPECT_THROW(toIndex(-1), std::out_of_range);
    EXPECT_THROW(toIndex(static_cast<long long>(LLONG_MIN)), std::out_of_range);

    EXPECT_EQ(checkedCast<int>(std::size_t{INT_MAX}), INT_MAX);
    EXPECT_THROW(checkedCast<int>(std::size_t{INT_MAX} + 1), std::out_of_range);
    EXPECT_EQ(checkedCast<unsigned char>(255), 255);
    EXPECT_THROW(checkedCast<unsigned char>(256), std::out_of_range);
    EXPECT_THROW(checkedCast<std::uint32_t>(-1), std::out_of_range);
}

} // namespace
} // namespace quenlith
