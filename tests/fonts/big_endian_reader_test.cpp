/*
 * Checks that the big-endian reader decodes unsigned 32-bit, unsigned 16-bit and signed 16-bit
 * values, and allows a zero-length read that starts exactly at the end. Any read reaching past the
 * last byte throws OutOfBoundsRead, including reads whose offset or length is near the size_t
 * maximum. checkedAdd and checkedMultiply throw rather than wrap.
 */
#include "fonts/big_endian_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace quillet {
namespace {

constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();

TEST(BigEndianReaderTest, ReadsUpToTheLastByteAndNoFurther) {
    const std::array<std::uint8_t, 6> bytes = {0x12, 0x34, 0x56, 0x78, 0xFF, 0xFE};
    const BigEndianReader reader(bytes);
    EXPECT_EQ(reader.uint32At(0), 0x12345678u);
    EXPECT_EQ(reader.uint16At(4), 0xFFFE);
    EXPECT_EQ(reader.int16At(4), -2);
    EXPECT_EQ(reader.bytesAt(6, 0).size(), 0u);
    // Four bytes from offset 3 would need bytes 3 to 6, one past the six-byte buffer.
    EXPECT_THROW(reader.uint32At(3), OutOfBoundsRead);
    EXPECT_THROW(reader.uint16At(5), OutOfBoundsRead);
    EXPECT_THROW(reader.bytesAt(7, 0), OutOfBoundsRead);
    // Unchecked, 1 + kMax wraps to 0 and would look in range, so the end is expected to be
    // computed with overflow checks.
    EXPECT_THROW(reader.bytesAt(1, kMax), OutOfBoundsRead);
    EXPECT_THROW(reader.uint16At(kMax), OutOfBoundsRead);
}

TEST(BigEndianReaderTest, OffsetArithmeticRefusesToWrap) {
    EXPECT_EQ(checkedAdd(kMax - 1, 1), kMax);
    EXPECT_THROW(checkedAdd(kMax, 1), OutOfBoundsRead);
    // (kMax / 2) * 2 is kMax - 1 because kMax is odd; one more in the first factor overflows.
    EXPECT_EQ(checkedMultiply(kMax / 2, 2), kMax - 1);
    EXPECT_EQ(checkedMultiply(kMax, 0), 0u);
    EXPECT_THROW(checkedMultiply(kMax / 2 + 1, 2), OutOfBoundsRead);
}

}  // namespace
}  // namespace quillet
