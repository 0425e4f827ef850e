#pragma once

#include <QPointF>
#include <QSizeF>
#include <cstddef>
#include <vector>

#include "signatures/ink_json.h"
#include "signatures/raw_stroke.h"

namespace quillet {

// Pointer positions closer than this to a stroke's last point are dropped,
// so a resting pen does not pile up points.
constexpr double kMinPointSpacing = 1.2;
// A save draws at most this many points of one drawing, so the pad keeps no
// more: further movement draws nothing rather than make a drawing that could
// never be saved.
constexpr std::size_t kMaxRecordedPoints = 20'000;
// The stored form reads strokes of up to this many points; a longer one
// would make a remembered drawing unreadable at the next start.
constexpr std::size_t kMaxRecordedStrokePoints = static_cast<std::size_t>(kMaxInkJsonStrokeNumbers / 2);

// The drawing pad's working state: raw strokes recorded from pointer events.
// Positions arrive in the area's local coordinates and are kept on the area,
// so a pen that leaves it draws along its edge. A stroke runs from a press
// to the lift that follows it; movement while lifted (a hovering mouse or
// pen) draws nothing.
class StrokeRecorder {
public:
    explicit StrokeRecorder(QSizeF areaSize) : areaSize_(areaSize) {}

    // Each returns whether the strokes changed, that is whether to redraw.
    bool pointerDown(QPointF position);
    bool pointerMove(QPointF position);
    bool pointerUp();
    bool clear();

    const std::vector<RawStroke>& strokes() const { return strokes_; }
    bool hasStrokes() const { return !strokes_.empty(); }
    bool isDrawing() const { return drawing_; }
    std::size_t pointCount() const { return pointCount_; }

private:
    QPointF clamped(QPointF position) const;

    QSizeF areaSize_;
    std::vector<RawStroke> strokes_;
    std::size_t pointCount_ = 0;
    bool drawing_ = false;
};

}  // namespace quillet
