#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSizeF>

#include "pdf/write/placed_item.h"
#include "signatures/ink_drawing.h"

class QPainter;

namespace quillet {

// Colours of what is drawn over the page.
inline constexpr QRgb kInkColour = 0x0B2A6F;
inline constexpr QRgb kTypedColour = 0x111111;

// The ink's line width in points for an item of this size: the same rule
// the saved copy uses, never thinner than kMinimumInkLineWidth.
double inkLineWidth(double width, double height);

// The strokes of a drawing in a box of the given size: each stroke of two
// or more points is one path through the midpoints of its segments (a
// quadratic curve for each inner point, a straight end to the last point).
// Strokes of one point are left to inkDots; empty strokes draw nothing.
QPainterPath inkPath(const InkDrawing& drawing, QSizeF box);

// Paints the drawing in the box at the origin: paths stroked with round caps
// and joins, single points as filled dots of half the line width.
void paintInk(QPainter& painter, const InkDrawing& drawing, QSizeF box, double lineWidth,
              const QColor& colour);

// Check mark or cross in a square box of the given side at the origin.
void paintMark(QPainter& painter, ItemKind kind, double side, const QColor& colour);

}  // namespace quillet
