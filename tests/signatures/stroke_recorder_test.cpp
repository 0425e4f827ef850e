#include "signatures/stroke_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillet {
namespace {

const QSizeF kArea(520, 200);

TEST(StrokeRecorderTest, KeepsPositionsOnTheArea) {
    StrokeRecorder recorder(kArea);
    recorder.pointerDown({-5, 260});
    recorder.pointerMove({600, 100});
    recorder.pointerMove({300, -40});
    ASSERT_EQ(recorder.strokes().size(), 1u);
    EXPECT_EQ(recorder.strokes()[0], (RawStroke{{0, 200}, {520, 100}, {300, 0}}));
}

// Distances are measured from the last kept point, not from the last event.
TEST(StrokeRecorderTest, DropsPositionsCloserThanTheSpacingToTheLastKeptPoint) {
    StrokeRecorder recorder(kArea);
    EXPECT_TRUE(recorder.pointerDown({0, 10}));
    const std::vector<std::pair<QPointF, bool>> moves = {
        {{0.6, 10}, false}, {{1.1, 10}, false}, {{1.2, 10}, true},    // 1.2 apart: kept
        {{2.3, 10}, false}, {{2.4, 10}, true},  {{3.3, 10.9}, true},  // diagonal, about 1.27
    };
    for (const auto& [position, kept] : moves)
        EXPECT_EQ(recorder.pointerMove(position), kept) << position.x() << ", " << position.y();
    EXPECT_EQ(recorder.strokes()[0], (RawStroke{{0, 10}, {1.2, 10}, {2.4, 10}, {3.3, 10.9}}));
}

TEST(StrokeRecorderTest, EachPressStartsAStrokeAndMovesExtendTheLastOne) {
    StrokeRecorder recorder(kArea);
    EXPECT_FALSE(recorder.pointerMove({5, 5}));  // hovering before any press
    EXPECT_FALSE(recorder.hasStrokes());
    recorder.pointerDown({1, 1});
    recorder.pointerMove({20, 1});
    recorder.pointerDown({1, 1});  // a second press at the same spot is a new stroke
    recorder.pointerMove({1, 30});
    EXPECT_EQ(recorder.strokes(), (std::vector<RawStroke>{{{1, 1}, {20, 1}}, {{1, 1}, {1, 30}}}));

    EXPECT_TRUE(recorder.clear());
    EXPECT_FALSE(recorder.hasStrokes());
    EXPECT_FALSE(recorder.clear());
}

}  // namespace
}  // namespace quillet
