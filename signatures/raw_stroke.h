#pragma once

#include <QPointF>
#include <vector>

namespace quillet {

// One pen stroke as the pad records it: positions in logical pixels of the
// drawing area, origin at its top-left corner, y downwards.
using RawStroke = std::vector<QPointF>;

}  // namespace quillet
