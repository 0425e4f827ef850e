#pragma once

#include <memory>
#include <vector>

namespace quillet {

struct InkPoint {
    double x = 0;
    double y = 0;
};

using InkStroke = std::vector<InkPoint>;

// A drawn signature or initials: strokes of points normalised to the
// drawing's box (x right, y down, 0 to 1) and the box's width / height.
// Immutable once made; items share it.
struct InkDrawing {
    std::vector<InkStroke> strokes;
    double aspect = 1;
};

using SharedInkDrawing = std::shared_ptr<const InkDrawing>;

}  // namespace quillet
