/*
 * Tests croppedPicture, which clips a rectangle to the picture, and turnedPicture, which turns by
 * quarter turns clockwise with the count taken modulo 4. It also tests the ink threshold:
 * automaticInkThreshold picks a value, extractInkAt cuts out the pixels darker than a given
 * threshold, and extractInk uses the automatic value. numbered and reds tag each pixel with its
 * index, so crops and turns can be checked by comparing lists.
 */
#include "signatures/picture_framing.h"

#include <gtest/gtest.h>

#include "signatures/ink_extraction.h"

namespace quillet {
namespace {

// A picture whose every pixel's red value is its index, so the pixels can
// be followed through crops and turns.
Picture numbered(int width, int height) {
    // Every channel starts at 255. The red value is the index cast to 8 bits, so indices stay
    // distinct only up to 256 pixels; here there are 6.
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 255)};
    for (int i = 0; i < width * height; ++i) picture.rgba[std::size_t(i) * 4] = static_cast<std::uint8_t>(i);
    return picture;
}

std::vector<int> reds(const Picture& picture) {
    std::vector<int> values;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) values.push_back(picture.rgba[i]);
    return values;
}

// 3 × 2:  0 1 2
//         3 4 5
TEST(PictureFramingTest, CropsToTheRectangleWithinThePicture) {
    const Picture picture = numbered(3, 2);
    const struct {
        const char* what;
        PictureRect rect;
        int width, height;
        std::vector<int> reds;
    } cases[] = {
        {"all of it", {0, 0, 3, 2}, 3, 2, {0, 1, 2, 3, 4, 5}},
        {"the right column", {2, 0, 1, 2}, 1, 2, {2, 5}},
        {"hanging over the top-left corner", {-5, -5, 7, 6}, 2, 1, {0, 1}},
        {"past the bottom-right corner", {1, 1, 100, 100}, 2, 1, {4, 5}},
        {"no area", {1, 1, 0, 1}, 0, 0, {}},
        {"a negative size", {1, 1, -1, -1}, 0, 0, {}},
        {"outside the picture", {3, 0, 2, 2}, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const Picture cropped = croppedPicture(picture, c.rect);
        EXPECT_EQ(cropped.width, c.width) << c.what;
        EXPECT_EQ(cropped.height, c.height) << c.what;
        EXPECT_EQ(reds(cropped), c.reds) << c.what;
    }
    // A picture with no area holds no ink.
    EXPECT_FALSE(extractInkAt(croppedPicture(picture, {1, 1, 0, 1}), 128)) << "no ink in no area";
}

TEST(PictureFramingTest, TurnsByQuarterTurnsClockwise) {
    const Picture picture = numbered(3, 2);
    const struct {
        int quarterTurns;
        int width, height;
        std::vector<int> reds;
    } cases[] = {
        {0, 3, 2, {0, 1, 2, 3, 4, 5}}, {1, 2, 3, {3, 0, 4, 1, 5, 2}}, {2, 3, 2, {5, 4, 3, 2, 1, 0}},
        {3, 2, 3, {2, 5, 1, 4, 0, 3}}, {4, 3, 2, {0, 1, 2, 3, 4, 5}}, {-1, 2, 3, {2, 5, 1, 4, 0, 3}},
    };
    for (const auto& c : cases) {
        const Picture turned = turnedPicture(picture, c.quarterTurns);
        EXPECT_EQ(turned.width, c.width) << c.quarterTurns;
        EXPECT_EQ(turned.height, c.height) << c.quarterTurns;
        EXPECT_EQ(reds(turned), c.reds) << c.quarterTurns;
    }
}

// Grey paper (200) with a darker square (100): the threshold decides what is ink.
TEST(InkThresholdTest, TheChosenThresholdDecidesAndEitherEndFindsNoSignature) {
    Picture picture{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255)};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = &picture.rgba[(std::size_t(y) * 40 + x) * 4];
            p[0] = p[1] = p[2] = (x >= 10 && x < 30 && y >= 15 && y < 25) ? 100 : 200;
        }
    // The automatic threshold falls between the square's grey (100) and the paper's (200).
    EXPECT_EQ(automaticInkThreshold(picture), 140);
    const struct {
        int threshold;
        std::optional<std::pair<int, int>> size;  // the cut-out's, when there is one
    } cases[] = {
        {0, std::nullopt},    // nothing is ink
        {100, std::nullopt},  // the square is not darker than 100
        {101, std::pair{20, 10}},
        {140, std::pair{20, 10}},
        {201, std::nullopt},  // the paper too: ink over the whole picture
        {kMaxInkThreshold, std::nullopt},
        {1000, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<CutOut> cutOut = extractInkAt(picture, c.threshold);
        ASSERT_EQ(cutOut.has_value(), c.size.has_value()) << c.threshold;
        if (cutOut) {
            EXPECT_EQ(std::pair(cutOut->width, cutOut->height), *c.size) << c.threshold;
        }
    }
    // extractInk gives the same result as extractInkAt with the automatic threshold.
    EXPECT_EQ(extractInk(picture), extractInkAt(picture, 140));
}

}  // namespace
}  // namespace quillet
