#pragma once

#include <optional>
#include <string>

#include "pdf/read/page_tree.h"

namespace quillet {

// Whole pixels for a length in points at the scale, at least 1; nothing
// beyond kMaxRenderSide.
std::optional<int> pixelsAtScale(double points, double scale);

// The largest scale, written as a plain decimal of at most three significant
// digits, at which the page fits within kMaxRenderSide on both sides once
// read back from that text (as --scale reads it); nothing when no scale
// would do (a page of infinite size).
std::optional<std::string> largestScaleThatFits(const PageSize& page);

}  // namespace quillet
