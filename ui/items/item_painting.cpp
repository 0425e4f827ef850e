/*
 * Draws the ink of a signature or initials and the check and cross marks with a QPainter, in a box
 * whose top-left corner is at the painter's origin. Ink points hold fractions of the box's width
 * and height, which at() scales into the box. inkPath turns each stroke into a smoothed path;
 * paintInk strokes that path and then adds a dot for each stroke of a single point. Each painting
 * function saves and restores the painter, so its pen, brush and antialiasing do not reach the
 * caller.
 */
#include "ui/items/item_painting.h"

#include <QPainter>
#include <algorithm>

namespace quillet {

namespace {
// Both measures of the line-width rule: a box's width, at most three times
// its height, over this divisor.
constexpr double kInkWidthDivisor = 90;
constexpr double kInkHeightFactor = 3;
// A mark's line is this share of its box's side.
constexpr double kMarkStrokeShare = 0.12;

QPointF at(const InkPoint& point, QSizeF box) {
    return {point.x * box.width(), point.y * box.height()};
}
}  // namespace

// Example: a 180 by 40 box gives min(180, 120) / 90 ≈ 1.33, or kMinimumInkLineWidth if that is
// larger. Capping the width at three heights keeps a long, flat item from getting a heavy line.
double inkLineWidth(double width, double height) {
    return std::max(std::min(width, kInkHeightFactor * height) / kInkWidthDivisor, kMinimumInkLineWidth);
}

QPainterPath inkPath(const InkDrawing& drawing, QSizeF box) {
    QPainterPath path;
    for (const InkStroke& stroke : drawing.strokes) {
        if (stroke.size() < 2) continue;
        path.moveTo(at(stroke.front(), box));
        // Each inner point is a control point, and its curve ends halfway to the next point, so
        // neighbouring curves meet smoothly. For points p0..p3 this gives quadTo(p1, mid of p1 and
        // p2), then quadTo(p2, mid of p2 and p3), then a line to p3. A two-point stroke skips the
        // loop and is one straight line.
        for (size_t k = 1; k + 1 < stroke.size(); ++k) {
            const QPointF control = at(stroke[k], box);
            const QPointF next = at(stroke[k + 1], box);
            path.quadTo(control, (control + next) / 2);
        }
        path.lineTo(at(stroke.back(), box));
    }
    return path;
}

void paintInk(QPainter& painter, const InkDrawing& drawing, QSizeF box, double lineWidth,
              const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(inkPath(drawing, box));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // A single-point stroke leaves no visible path, so it is drawn as a filled circle as wide as
    // the line, with the pen off so no outline thickens it.
    for (const InkStroke& stroke : drawing.strokes)
        if (stroke.size() == 1) painter.drawEllipse(at(stroke.front(), box), lineWidth / 2, lineWidth / 2);
    painter.restore();
}

void paintMark(QPainter& painter, ItemKind kind, double a, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the side: a 20-pixel box gets a 2.4-pixel line. The points below are
    // shares of the side, with margins wide enough to keep the round caps inside the box.
    painter.setPen(QPen(colour, kMarkStrokeShare * a, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    if (kind == ItemKind::check) {
        painter.drawPolyline(
            QPolygonF({QPointF(0.12 * a, 0.5 * a), QPointF(0.4 * a, 0.82 * a), QPointF(0.9 * a, 0.15 * a)}));
    } else {
        painter.drawLine(QPointF(0.15 * a, 0.15 * a), QPointF(0.85 * a, 0.85 * a));
        painter.drawLine(QPointF(0.85 * a, 0.15 * a), QPointF(0.15 * a, 0.85 * a));
    }
    painter.restore();
}

}  // namespace quillet
