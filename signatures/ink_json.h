#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

#include "signatures/ink_drawing.h"

namespace quillet {

// Coordinates are stored as integers in thousandths of the box.
constexpr double kInkJsonScale = 1000;
// 10,000 points; a longer stroke array makes the whole drawing unreadable.
constexpr qsizetype kMaxInkJsonStrokeNumbers = 20'000;

// {"aspect": aspect, "strokes": [[x0, y0, x1, y1, ...], ...]}, every
// coordinate written as round(value × 1000), halves away from zero.
QJsonObject drawingToJson(const InkDrawing& drawing);

// The drawing, or nothing unless: an object with a numeric "aspect" that is
// finite and above 0 and a "strokes" array of at least one stroke, every
// stroke an array of numbers of even length up to kMaxInkJsonStrokeNumbers.
// Coordinates are divided by 1000 and not clamped.
std::optional<InkDrawing> drawingFromJson(const QJsonValue& value);

}  // namespace quillet
