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

// A stroke ends when the pointer lifts: whatever moves after it, a hovering
// mouse or a pen in the air, joins no stroke, and the next press starts one.
TEST(StrokeRecorderTest, ALiftEndsTheStrokeAndHoveringDrawsNothing) {
    StrokeRecorder recorder(kArea);
    recorder.pointerDown({10, 10});
    recorder.pointerMove({40, 10});
    EXPECT_TRUE(recorder.isDrawing());
    EXPECT_FALSE(recorder.pointerUp());
    EXPECT_FALSE(recorder.isDrawing());
    for (const QPointF hover : {QPointF(80, 60), QPointF(120, 90)}) EXPECT_FALSE(recorder.pointerMove(hover));
    EXPECT_FALSE(recorder.pointerUp()) << "a second lift changes nothing";
    recorder.pointerDown({200, 50});
    recorder.pointerMove({230, 50});
    recorder.pointerUp();
    EXPECT_EQ(recorder.strokes(), (std::vector<RawStroke>{{{10, 10}, {40, 10}}, {{200, 50}, {230, 50}}}));

    // Clearing in the middle of a stroke also ends it.
    recorder.pointerDown({5, 5});
    recorder.clear();
    EXPECT_FALSE(recorder.pointerMove({50, 50}));
    EXPECT_FALSE(recorder.hasStrokes());
}

// A scribble far beyond what a save can draw stops adding points at the
// limits, and the strokes it has are kept.
TEST(StrokeRecorderTest, KeepsNoMorePointsThanASaveDrawsOrAStoredStrokeHolds) {
    const auto scribble = [](StrokeRecorder& recorder, std::size_t moves) {
        for (std::size_t i = 0; i < moves; ++i) recorder.pointerMove({i % 2 == 0 ? 30.0 : 10.0, 10});
    };
    StrokeRecorder recorder(kArea);
    recorder.pointerDown({10, 10});
    scribble(recorder, 3 * kMaxRecordedStrokePoints);
    EXPECT_EQ(recorder.strokes()[0].size(), kMaxRecordedStrokePoints)
        << "one stroke is cut at the stored limit";
    recorder.pointerUp();
    recorder.pointerDown({10, 10});
    scribble(recorder, 3 * kMaxRecordedStrokePoints);
    recorder.pointerUp();
    EXPECT_EQ(recorder.pointCount(), kMaxRecordedPoints);
    EXPECT_FALSE(recorder.pointerDown({100, 100})) << "a press past the limit starts no stroke";
    EXPECT_FALSE(recorder.pointerMove({150, 100}));
    EXPECT_EQ(recorder.strokes().size(), 2u);

    recorder.clear();
    EXPECT_EQ(recorder.pointCount(), 0u);
    EXPECT_TRUE(recorder.pointerDown({100, 100})) << "clearing makes room again";
}

}  // namespace
}  // namespace quillet
