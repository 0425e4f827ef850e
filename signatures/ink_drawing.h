#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quillet {

struct InkPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const InkPoint&, const InkPoint&) = default;
};

using InkStroke = std::vector<InkPoint>;

// A closed shape: its start point, then cubic segments of three points each
// (two control points and the end); the last segment ends at the start.
using InkOutline = std::vector<InkPoint>;

// Drawn on the pad or cut from strokes, or typed in a handwriting face.
enum class InkKind { drawn, typed };

// A signature or initials, normalised to the drawing's box (x right, y down,
// 0 to 1) with the box's width / height. A drawn one is strokes of points,
// drawn as lines; a typed one is the outlines of the typed name's glyphs,
// filled by the non-zero winding rule, with the face and the name it was
// made from so they can be offered again. Immutable once made; items share it.
struct InkDrawing {
    std::vector<InkStroke> strokes;
    double aspect = 1;
    InkKind kind = InkKind::drawn;
    std::vector<InkOutline> outlines{};
    std::string face{};  // the face's name, such as "dancing-script"
    std::string name{};  // UTF-8

    friend bool operator==(const InkDrawing&, const InkDrawing&) = default;
};

using SharedInkDrawing = std::shared_ptr<const InkDrawing>;

}  // namespace quillet
