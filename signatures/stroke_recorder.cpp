/*
 * Turns pointer events into raw strokes: a press opens a stroke, moves append clamped points at
 * least kMinPointSpacing from the stroke's last one, and a lift or clear stops drawing.
 * pointCount_ counts points over all strokes, so the drawing's cap is checked without summing
 * them.
 */
#include "signatures/stroke_recorder.h"

#include <algorithm>
#include <cmath>

namespace quillet {

bool StrokeRecorder::pointerDown(QPointF position) {
    // At the cap even a press is refused and drawing_ cleared, so later moves cannot extend the
    // previous stroke.
    if (pointCount_ >= kMaxRecordedPoints) {
        drawing_ = false;
        return false;
    }
    strokes_.push_back(RawStroke{clamped(position)});
    ++pointCount_;
    drawing_ = true;
    return true;
}

bool StrokeRecorder::pointerMove(QPointF position) {
    if (!drawing_) return false;
    RawStroke& stroke = strokes_.back();
    if (pointCount_ >= kMaxRecordedPoints || stroke.size() >= kMaxRecordedStrokePoints) return false;
    const QPointF point = clamped(position);
    const QPointF step = point - stroke.back();
    // Measured between clamped points, so two positions beyond the same edge merge into one.
    if (std::hypot(step.x(), step.y()) < kMinPointSpacing) return false;
    stroke.push_back(point);
    ++pointCount_;
    return true;
}

bool StrokeRecorder::pointerUp() {
    drawing_ = false;
    return false;
}

bool StrokeRecorder::clear() {
    drawing_ = false;
    if (strokes_.empty()) return false;
    strokes_.clear();
    pointCount_ = 0;
    return true;
}

QPointF StrokeRecorder::clamped(QPointF position) const {
    return {std::clamp(position.x(), 0.0, areaSize_.width()),
            std::clamp(position.y(), 0.0, areaSize_.height())};
}

}  // namespace quillet
