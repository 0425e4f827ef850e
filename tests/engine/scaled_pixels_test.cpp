// A rough drawing enlarged to the size asked for.
#include "engine/scaled_pixels.h"

#include <gtest/gtest.h>

#include <array>

using namespace quillet;

namespace {

using Bgra = std::array<uint8_t, 4>;

// Pixels are stored row by row, four bytes each. For example, x 2 and y 1 in a width of 5 start at
// 4 * (5 + 2) = 28.
Bgra pixelAt(const BgraPixels& pixels, int x, int y) {
    const size_t at = 4 * (size_t(y) * size_t(pixels.width) + size_t(x));
    return {pixels.bytes[at], pixels.bytes[at + 1], pixels.bytes[at + 2], pixels.bytes[at + 3]};
}

TEST(ScaledUp, KeepsTheCornersAndBlendsBetweenThem) {
    // Black and white in a checker, enlarged to odd sizes.
    const BgraPixels source{2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}, true};
    const BgraPixels scaled = scaledUp(source, 5, 3);
    ASSERT_EQ(scaled.width, 5);
    ASSERT_EQ(scaled.height, 3);
    ASSERT_EQ(scaled.bytes.size(), 5u * 3u * 4u);
    // The source's rough flag is expected to carry over to the scaled drawing.
    EXPECT_TRUE(scaled.rough);
    constexpr Bgra kBlack = {0, 0, 0, 255};
    constexpr Bgra kWhite = {255, 255, 255, 255};
    EXPECT_EQ(pixelAt(scaled, 0, 0), kBlack);
    EXPECT_EQ(pixelAt(scaled, 4, 0), kWhite);
    EXPECT_EQ(pixelAt(scaled, 0, 2), kWhite);
    EXPECT_EQ(pixelAt(scaled, 4, 2), kBlack);
    // Column 2 of 0..4 and row 1 of 0..2 fall midway between the corner-aligned source pixels, so
    // 0, 255, 255 and 0 average to 127.5, expected as 128.
    EXPECT_EQ(pixelAt(scaled, 2, 1), (Bgra{128, 128, 128, 255})) << "the centre, half of each";
    EXPECT_EQ(scaledUp(source, 2, 2).bytes, source.bytes) << "the same size is the same drawing";
}

}  // namespace
