#pragma once

#include <QPointF>
#include <QSizeF>
#include <vector>

#include "signatures/raw_stroke.h"

namespace quillet {

// Pointer positions closer than this to a stroke's last point are dropped,
// so a resting pen does not pile up points.
constexpr double kMinPointSpacing = 1.2;

// The drawing pad's working state: raw strokes recorded from pointer events.
// Positions arrive in the area's local coordinates and are kept on the area,
// so a pen that leaves it draws along its edge.
class StrokeRecorder {
public:
    explicit StrokeRecorder(QSizeF areaSize) : areaSize_(areaSize) {}

    // Each returns whether the strokes changed, that is whether to redraw.
    bool pointerDown(QPointF position);
    bool pointerMove(QPointF position);
    bool clear();

    const std::vector<RawStroke>& strokes() const { return strokes_; }
    bool hasStrokes() const { return !strokes_.empty(); }

private:
    QPointF clamped(QPointF position) const;

    QSizeF areaSize_;
    std::vector<RawStroke> strokes_;
};

}  // namespace quillet
