/*
 * Converts TrueType quadratic contours into closed cubic Bézier contours. cubicContour walks each
 * contour once from its start point. Each on-curve step becomes a straight cubic or a raised
 * quadratic, and between two off-curve points the implied on-curve midpoint is inserted.
 * toCubicContours applies this to every contour of two or more points.
 */
#include "fonts/cubic_contours.h"

#include <cstddef>
#include <optional>

namespace quillet {

namespace {

CurvePoint pointOf(const OutlinePoint& point) {
    return {point.x, point.y};
}

CurvePoint between(CurvePoint from, CurvePoint to, double share) {
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

CubicSegment line(CurvePoint from, CurvePoint to) {
    return {between(from, to, 1.0 / 3), between(from, to, 2.0 / 3), to};
}

// The cubic that traces the quadratic from `from` over `control` to `to`.
CubicSegment raised(CurvePoint from, CurvePoint control, CurvePoint to) {
    // Each cubic control lies two thirds of the way from an end point toward the quadratic
    // control. From (0,0) over (3,3) to (6,0), the controls are (2,2) and (4,2).
    return {between(from, control, 2.0 / 3), between(to, control, 2.0 / 3), to};
}

// Where the contour starts: its first on-curve point, or, when every point
// is off the curve, the point implied between the first two.
std::size_t startIndex(const QuadraticContour& contour) {
    for (std::size_t i = 0; i < contour.size(); ++i)
        if (contour[i].onCurve) return i;
    return contour.size();
}

CubicContour cubicContour(const QuadraticContour& contour) {
    const std::size_t n = contour.size();
    const std::size_t first = startIndex(contour);
    CubicContour result;
    const bool allOff = first == n;
    // When every point is off the curve, the midpoint of points 0 and 1 starts the contour and the
    // walk begins at point 1. contour[1] exists because only contours of two or more points reach
    // here.
    result.start = allOff ? between(pointOf(contour[0]), pointOf(contour[1]), 0.5) : pointOf(contour[first]);
    const std::size_t from = allOff ? 1 : first + 1;
    CurvePoint pen = result.start;
    std::optional<CurvePoint> control;
    for (std::size_t k = 0; k < n; ++k) {
        const OutlinePoint& point = contour[(from + k) % n];
        // When the start is on the curve, the walk's last step lands on that start point, closing
        // the contour with any pending control.
        const bool closing = !allOff && k + 1 == n;
        const CurvePoint here = closing ? result.start : pointOf(point);
        if (point.onCurve || closing) {
            result.segments.push_back(control ? raised(pen, *control, here) : line(pen, here));
            pen = here;
            control.reset();
            continue;
        }
        if (control) {
            const CurvePoint implied = between(*control, here, 0.5);
            result.segments.push_back(raised(pen, *control, implied));
            pen = implied;
        }
        control = here;
    }
    if (control) result.segments.push_back(raised(pen, *control, result.start));
    return result;
}

}  // namespace

std::vector<CubicContour> toCubicContours(const std::vector<QuadraticContour>& contours) {
    std::vector<CubicContour> result;
    result.reserve(contours.size());
    for (const QuadraticContour& contour : contours)
        if (contour.size() >= 2) result.push_back(cubicContour(contour));
    return result;
}

}  // namespace quillet
