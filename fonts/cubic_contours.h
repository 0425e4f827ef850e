#pragma once

#include <array>
#include <vector>

#include "fonts/glyph_contours.h"

namespace quillet {

struct CurvePoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

// Two control points and the end point.
using CubicSegment = std::array<CurvePoint, 3>;

// A closed contour of cubic Bézier segments, as PDF paths draw them; the last
// segment ends at the start.
struct CubicContour {
    CurvePoint start;
    std::vector<CubicSegment> segments;
};

// The same shapes with every quadratic curve raised to the cubic that
// traces it exactly and every straight edge written as a cubic along it.
// A contour of fewer than two points encloses nothing and is left out.
std::vector<CubicContour> toCubicContours(const std::vector<QuadraticContour>& contours);

}  // namespace quillet
