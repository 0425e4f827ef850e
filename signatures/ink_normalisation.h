#pragma once

#include <optional>
#include <vector>

#include "signatures/ink_drawing.h"
#include "signatures/raw_stroke.h"

namespace quillet {

// The box around the ink is widened on every side by this share of the ink's
// larger extent plus a fixed amount, so the pen's width is not cut off and a
// single dot still has a box.
constexpr double kInkMarginShare = 0.03;
constexpr double kInkMarginPixels = 2;

// The pad's "Use": fits the raw strokes into a box of their own and
// normalises every point to it. Empty strokes are left out; nothing when
// there is no point at all.
std::optional<InkDrawing> normaliseStrokes(const std::vector<RawStroke>& rawStrokes);

}  // namespace quillet
