#include "signatures/ink_extraction.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <array>
#include <string>

#include "signatures/picture_decoder.h"

namespace quillet {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

constexpr Rgba kWhite = {255, 255, 255, 255};
constexpr Rgba kBlueInk = {20, 40, 160, 255};  // luminance 47
constexpr Rgba kClear = {0, 0, 0, 0};

Rgba grey(std::uint8_t level, std::uint8_t alpha = 255) {
    return {level, level, level, alpha};
}

Picture paper(int width, int height, Rgba colour = kWhite) {
    Picture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        picture.rgba.insert(picture.rgba.end(), colour.begin(), colour.end());
    return picture;
}

void paint(Picture& picture, int column, int row, Rgba colour) {
    std::copy(colour.begin(), colour.end(), picture.rgba.begin() + (row * picture.width + column) * 4);
}

void paintBlock(Picture& picture, int left, int top, int width, int height, Rgba colour) {
    for (int row = top; row < top + height; ++row)
        for (int column = left; column < left + width; ++column) paint(picture, column, row, colour);
}

Rgba pixelAt(const CutOut& cut, int column, int row) {
    Rgba pixel;
    std::copy_n(cut.rgba.begin() + (row * cut.width + column) * 4, 4, pixel.begin());
    return pixel;
}

void expectEveryPixel(const CutOut& cut, Rgba expected) {
    for (int row = 0; row < cut.height; ++row)
        for (int column = 0; column < cut.width; ++column)
            ASSERT_EQ(pixelAt(cut, column, row), expected) << column << ", " << row;
}

QByteArray encode(const Picture& picture, const char* format) {
    const QImage image(picture.rgba.data(), picture.width, picture.height, picture.width * 4,
                       QImage::Format_RGBA8888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// White paper, paper level 255, threshold 195.
Picture blueSignature() {
    Picture picture = paper(60, 40);
    paintBlock(picture, 10, 5, 20, 10, kBlueInk);  // full strength
    paintBlock(picture, 12, 7, 3, 2, grey(150));   // (195 - 150) × 255 ÷ 195 × 1.6 = 94.15
    return picture;
}

TEST(ExtractInkTest, CutsOutTheInkInItsOwnColour) {
    const std::optional<CutOut> cut = extractInk(blueSignature());
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 20);
    EXPECT_EQ(cut->height, 10);
    EXPECT_EQ(pixelAt(*cut, 0, 0), kBlueInk);
    EXPECT_EQ(pixelAt(*cut, 19, 9), kBlueInk);
    EXPECT_EQ(pixelAt(*cut, 2, 2), grey(150, 94));
    EXPECT_EQ(pixelAt(*cut, 4, 3), grey(150, 94));
    EXPECT_EQ(pixelAt(*cut, 5, 3), kBlueInk);
}

TEST(ExtractInkTest, FindsTheSameInkInADecodedPng) {
    const std::optional<CutOut> cut = extractInk(decodePicture(encode(blueSignature(), "png")));
    ASSERT_TRUE(cut);
    EXPECT_EQ(*cut, *extractInk(blueSignature()));
}

// Lossy files blur the edges a little; the ink is still found where it is.
TEST(ExtractInkTest, FindsInkInLossyPhotos) {
    for (const char* format : {"jpeg", "webp"}) {
        const std::optional<CutOut> cut = extractInk(decodePicture(encode(blueSignature(), format)));
        ASSERT_TRUE(cut) << format;
        EXPECT_NEAR(cut->width, 20, 2) << format;
        EXPECT_NEAR(cut->height, 10, 2) << format;
        const Rgba middle = pixelAt(*cut, cut->width - 4, cut->height / 2);
        EXPECT_GT(middle[2], middle[0] + 80) << format;
        EXPECT_GT(middle[3], 200) << format;
    }
}

// The threshold is 60 levels below the paper and at least 40; one level
// darker than it gives the faintest ink.
TEST(ExtractInkTest, FollowsThePaperLevel) {
    struct Case {
        std::uint8_t paperLevel;
        std::uint8_t inkLevel;
        std::optional<std::uint8_t> alpha;
    };
    const Case cases[] = {
        {150, 89, 5},             // 1 × 255 ÷ 90 × 1.6 = 4.53
        {150, 90, std::nullopt},  // at the threshold: paper
        {80, 39, 10},             // 1 × 255 ÷ 40 × 1.6 = 10.2
        {80, 40, std::nullopt},   // 80 − 60 would be 20, but the threshold stays 40
        {255, 0, 255},            // 408 is clamped
        {255, 150, 94},
    };
    for (const Case& c : cases) {
        Picture picture = paper(20, 20, grey(c.paperLevel));
        paintBlock(picture, 5, 5, 5, 5, grey(c.inkLevel));
        const std::optional<CutOut> cut = extractInk(picture);
        const std::string name = std::to_string(c.paperLevel) + " / " + std::to_string(c.inkLevel);
        ASSERT_EQ(cut.has_value(), c.alpha.has_value()) << name;
        if (!cut) continue;
        EXPECT_EQ(cut->width, 5) << name;
        EXPECT_EQ(cut->height, 5) << name;
        expectEveryPixel(*cut, grey(c.inkLevel, *c.alpha));
    }
}

// The paper level is where at least half of the pixels, counted from the
// bright end, have been seen.
TEST(ExtractInkTest, TakesThePaperLevelWhereHalfThePixelsAreCounted) {
    // 50 of 100 pixels at 200: that is half, so the paper is 200 and the rest ink.
    Picture even = paper(10, 10, grey(200));
    paintBlock(even, 0, 0, 5, 10, grey(100));
    const std::optional<CutOut> cut = extractInk(even);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 5);
    EXPECT_EQ(cut->height, 10);

    // 12 of 25 at 200 is less than half: the paper is 100 and nothing is ink.
    Picture odd = paper(5, 5, grey(200));
    paintBlock(odd, 0, 0, 2, 5, grey(100));
    paint(odd, 2, 0, grey(100));
    paint(odd, 3, 0, grey(100));
    paint(odd, 4, 4, grey(100));
    EXPECT_FALSE(extractInk(odd));
}

TEST(ExtractInkTest, TreatsTransparentPixelsAsPaper) {
    // 60 transparent pixels count as white, so the paper is white and the
    // grey block is ink; were they black, the paper would be black.
    Picture picture = paper(10, 10, kClear);
    paintBlock(picture, 0, 0, 4, 10, grey(100));
    const std::optional<CutOut> cut = extractInk(picture);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 4);

    // Ink pixels below alpha 128 are paper too.
    Picture faint = paper(20, 20);
    paintBlock(faint, 5, 5, 5, 5, grey(0, 127));
    EXPECT_FALSE(extractInk(faint));
    paintBlock(faint, 5, 5, 5, 5, grey(0, 128));
    EXPECT_TRUE(extractInk(faint));

    EXPECT_FALSE(extractInk(paper(30, 30, kClear)));
    EXPECT_FALSE(extractInk(decodePicture(encode(paper(30, 30, kClear), "png"))));
    EXPECT_FALSE(extractInk(paper(30, 30)));
}

// (width − 1) × (height − 1) of the box must reach 16.
TEST(ExtractInkTest, NeedsABoxOfSomeSize) {
    struct Case {
        const char* name;
        int width, height;
        bool found;
    };
    const Case cases[] = {
        {"a dot", 1, 1, false},       {"a line", 30, 1, false},    {"a column", 1, 30, false},
        {"3 × 5 apart", 4, 6, false}, {"4 × 4 apart", 5, 5, true}, {"2 × 8 apart", 3, 9, true},
    };
    for (const Case& c : cases) {
        Picture picture = paper(40, 40);
        paintBlock(picture, 3, 4, c.width, c.height, grey(0));
        EXPECT_EQ(extractInk(picture).has_value(), c.found) << c.name;
    }
}

// Two dots make the box; the paper between them is clear in the cut-out.
TEST(ExtractInkTest, LeavesThePaperInsideTheBoxTransparent) {
    Picture picture = paper(30, 30);
    paint(picture, 10, 10, kBlueInk);
    paint(picture, 14, 14, kBlueInk);
    const std::optional<CutOut> cut = extractInk(picture);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 5);
    EXPECT_EQ(cut->height, 5);
    EXPECT_EQ(pixelAt(*cut, 0, 0), kBlueInk);
    EXPECT_EQ(pixelAt(*cut, 4, 4), kBlueInk);
    EXPECT_EQ(pixelAt(*cut, 2, 2), kClear);
    EXPECT_EQ(pixelAt(*cut, 4, 0), kClear);
}

TEST(ExtractInkTest, ScalesWideInkDownButNeverUp) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {{1000, 200, 800, 160}, {300, 100, 300, 100}, {100, 900, 89, 800}};
    for (const Case& c : cases) {
        Picture picture = paper(c.width + 100, c.height + 300);
        paintBlock(picture, 40, 70, c.width, c.height, kBlueInk);
        const std::optional<CutOut> cut = extractInk(picture);
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->width, c.expectedWidth);
        EXPECT_EQ(cut->height, c.expectedHeight);
        expectEveryPixel(*cut, kBlueInk);
    }
}

// At half size each cut-out pixel averages a 2 × 2 cell. Here every cell
// holds blue ink (strength 255), grey ink (level 100, strength 199) and two
// paper pixels: colour (0·255 + 100·199) ÷ 454 = 43 and (200·255 + 100·199)
// ÷ 454 = 156, alpha 454 ÷ 4 = 113.
TEST(ExtractInkTest, AveragesCellsWeightedByInkStrength) {
    constexpr Rgba kDeepBlue = {0, 0, 200, 255};
    Picture picture = paper(1700, 100);
    for (int row = 0; row < 40; row += 2) {
        for (int column = 0; column < 1600; column += 2) {
            paint(picture, 30 + column, 20 + row, kDeepBlue);
            paint(picture, 31 + column, 21 + row, grey(100));
        }
    }
    const std::optional<CutOut> cut = extractInk(picture);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 800);
    EXPECT_EQ(cut->height, 20);
    expectEveryPixel(*cut, Rgba{43, 43, 156, 113});
}

TEST(ExtractInkTest, GivesNothingForPixelsThatDoNotAddUp) {
    Picture shortOfBytes = blueSignature();
    shortOfBytes.rgba.pop_back();
    const Picture cases[] = {
        shortOfBytes, {0, 10, {}}, {10, 0, {}}, {-4, -4, std::vector<std::uint8_t>(64, 0)}};
    for (const Picture& picture : cases) EXPECT_FALSE(extractInk(picture));
}

TEST(ExtractInkTest, RunsOnAWorker) {
    EXPECT_EQ(extractInkAsync(blueSignature()).result(), extractInk(blueSignature()));
}

}  // namespace
}  // namespace quillet
