/*
 * Tests normaliseStrokes. It takes strokes in pad coordinates and fits them into a box around all
 * their points, with a margin of 0.03 × the larger side + 2. The points come back as fractions of
 * that box, and the aspect is the box's width over its height. Empty strokes are dropped, and a
 * drawing with no points at all gives an empty optional.
 */
#include "signatures/ink_normalisation.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

void expectPoint(const InkPoint& point, double x, double y) {
    EXPECT_DOUBLE_EQ(point.x, x);
    EXPECT_DOUBLE_EQ(point.y, y);
}

// A box of a point still has the fixed margin: the dot sits in the middle.
TEST(NormaliseStrokesTest, ATapIsOneCentredPointOfASquareBox) {
    // Size 0, so the margin is 2 and the box is 4 × 4. The point sits at 2/4 = 0.5 on both axes,
    // with aspect 4/4 = 1.
    const std::optional<InkDrawing> drawing = normaliseStrokes({{{37, 81}}});
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->strokes.size(), 1u);
    ASSERT_EQ(drawing->strokes[0].size(), 1u);
    expectPoint(drawing->strokes[0][0], 0.5, 0.5);
    EXPECT_DOUBLE_EQ(drawing->aspect, 1);
}

// Size 200, margin 0.03 × 200 + 2 = 8: a box of 216 × 16.
TEST(NormaliseStrokesTest, AHorizontalLineGetsAMarginFromItsLength) {
    const std::optional<InkDrawing> drawing = normaliseStrokes({{{10, 50}, {210, 50}}});
    ASSERT_TRUE(drawing);
    EXPECT_DOUBLE_EQ(drawing->aspect, 13.5);
    ASSERT_EQ(drawing->strokes[0].size(), 2u);
    // x = (10 − 10 + 8) / 216. The height is 0 + 2 × 8 = 16, so y = 8 / 16 = 0.5.
    expectPoint(drawing->strokes[0][0], 8.0 / 216, 0.5);
    expectPoint(drawing->strokes[0][1], 208.0 / 216, 0.5);
}

// Bounding box (100, 20) to (200, 320): size 300, margin 11, box 122 × 322.
TEST(NormaliseStrokesTest, UsesTheBoxOfAllStrokesAndLeavesOutEmptyOnes) {
    const std::optional<InkDrawing> drawing =
        normaliseStrokes({{}, {{100, 20}, {200, 320}}, {}, {{150, 170}}});
    ASSERT_TRUE(drawing);
    EXPECT_DOUBLE_EQ(drawing->aspect, 122.0 / 322);
    ASSERT_EQ(drawing->strokes.size(), 2u);
    ASSERT_EQ(drawing->strokes[0].size(), 2u);
    expectPoint(drawing->strokes[0][0], 11.0 / 122, 11.0 / 322);
    expectPoint(drawing->strokes[0][1], 111.0 / 122, 311.0 / 322);
    ASSERT_EQ(drawing->strokes[1].size(), 1u);
    expectPoint(drawing->strokes[1][0], 0.5, 0.5);
}

TEST(NormaliseStrokesTest, GivesNothingWithoutPoints) {
    // Both no strokes at all and only empty strokes give nothing.
    EXPECT_FALSE(normaliseStrokes({}));
    EXPECT_FALSE(normaliseStrokes({{}, {}}));
}

}  // namespace
}  // namespace quillet
