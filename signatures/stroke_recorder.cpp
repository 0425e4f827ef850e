#include "signatures/stroke_recorder.h"

#include <algorithm>
#include <cmath>

namespace quillet {

bool StrokeRecorder::pointerDown(QPointF position) {
    strokes_.push_back(RawStroke{clamped(position)});
    return true;
}

bool StrokeRecorder::pointerMove(QPointF position) {
    // A move without a preceding press (a hovering mouse) draws nothing.
    if (strokes_.empty()) return false;
    RawStroke& stroke = strokes_.back();
    const QPointF point = clamped(position);
    const QPointF step = point - stroke.back();
    if (std::hypot(step.x(), step.y()) < kMinPointSpacing) return false;
    stroke.push_back(point);
    return true;
}

bool StrokeRecorder::clear() {
    if (strokes_.empty()) return false;
    strokes_.clear();
    return true;
}

QPointF StrokeRecorder::clamped(QPointF position) const {
    return {std::clamp(position.x(), 0.0, areaSize_.width()),
            std::clamp(position.y(), 0.0, areaSize_.height())};
}

}  // namespace quillet
