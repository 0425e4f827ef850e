/*
 * Fits raw pad strokes into a box around their ink plus a margin, and rescales every point to 0..1
 * within that box. The box's width-to-height ratio becomes the drawing's aspect.
 */
#include "signatures/ink_normalisation.h"

#include <algorithm>
#include <limits>

namespace quillet {

namespace {

// The edges start at infinities so that the first point sets all four. The empty flag stays true
// until a point is added.
struct Bounds {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();
    bool empty = true;

    void add(QPointF point) {
        minX = std::min(minX, point.x());
        minY = std::min(minY, point.y());
        maxX = std::max(maxX, point.x());
        maxY = std::max(maxY, point.y());
        empty = false;
    }
};

}  // namespace

std::optional<InkDrawing> normaliseStrokes(const std::vector<RawStroke>& rawStrokes) {
    Bounds ink;
    for (const RawStroke& stroke : rawStrokes)
        for (const QPointF& point : stroke) ink.add(point);
    if (ink.empty) return std::nullopt;

    // For ink spanning x 10..110 and y 20..60, size is 100 and the margin is 5. That gives a 110 ×
    // 50 box from (5, 15) and an aspect of 2.2. A lone dot gives a 4 × 4 box with the dot at (0.5,
    // 0.5).
    const double size = std::max(ink.maxX - ink.minX, ink.maxY - ink.minY);
    const double margin = kInkMarginShare * size + kInkMarginPixels;
    const double left = ink.minX - margin;
    const double top = ink.minY - margin;
    const double width = (ink.maxX + margin) - left;
    const double height = (ink.maxY + margin) - top;

    InkDrawing drawing;
    drawing.aspect = width / height;
    for (const RawStroke& stroke : rawStrokes) {
        if (stroke.empty()) continue;
        InkStroke& normalised = drawing.strokes.emplace_back();
        normalised.reserve(stroke.size());
        for (const QPointF& point : stroke)
            normalised.push_back({(point.x() - left) / width, (point.y() - top) / height});
    }
    return drawing;
}

}  // namespace quillet
