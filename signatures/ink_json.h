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
// A typed drawing's outlines are finer: ten-thousandths of the box, so the
// thin strokes of a handwriting face keep their shape when the item is large.
constexpr double kOutlineJsonScale = 10'000;
// All outlines together; a typed drawing with more numbers is unreadable.
constexpr qsizetype kMaxInkJsonOutlineNumbers = 200'000;
// The longest face and name a typed drawing keeps, in UTF-16 units.
constexpr qsizetype kMaxInkJsonNameLength = 256;

// The kind's word in the JSON form: "typed"; a drawn drawing has no "kind".
inline constexpr char kTypedKindName[] = "typed";

// A drawn drawing: {"aspect": aspect, "strokes": [[x0, y0, x1, y1, ...],
// ...]}, every coordinate written as round(value × 1000), halves away from
// zero. A typed one: {"kind": "typed", "aspect": aspect, "face": face,
// "name": name, "outlines": [[x0, y0, c1x, c1y, c2x, c2y, x1, y1, ...],
// ...]}, every coordinate written as round(value × 10000).
QJsonObject drawingToJson(const InkDrawing& drawing);

// The drawing, or nothing unless: an object with a numeric "aspect" that is
// finite and above 0 and, without a "kind", a "strokes" array of at least
// one stroke, every stroke an array of numbers of even length up to
// kMaxInkJsonStrokeNumbers; with "kind": "typed", string "face" and "name"
// up to kMaxInkJsonNameLength and an "outlines" array of at least one
// outline, each an array of 2 + 6n numbers (n at least 1), all outlines
// together at most kMaxInkJsonOutlineNumbers. Any other kind is refused.
// Coordinates are divided by their scale and not clamped.
std::optional<InkDrawing> drawingFromJson(const QJsonValue& value);

}  // namespace quillet
