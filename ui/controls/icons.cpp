/*
 * Draws the interface's line icons with QPainter on a 24 × 24 grid. draw() maps each IconKind to a
 * routine of lines, arcs and outlines. lineDrawing prepares a transparent pixmap at the device
 * pixel ratio, scales the grid to the side asked for, and sets a round-capped pen with no brush,
 * so shapes are stroked, never filled. iconPixmap sends a kind through it, and lineIcon pairs a
 * normal pixmap and a disabled pixmap in one QIcon.
 */
#include "ui/controls/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

namespace quillet {

namespace {

// Icons are drawn on a 24 × 24 grid and scaled to the size asked for.
constexpr qreal kGrid = 24.0;
// The pen width is in grid units and scales with the icon: at side 12 it becomes one logical
// pixel.
constexpr qreal kStroke = 2.0;

// A closed outline through the corners, in order.
void drawOutline(QPainter& p, std::initializer_list<QPointF> corners) {
    QPainterPath outline;
    outline.moveTo(*corners.begin());
    for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner) outline.lineTo(*corner);
    // Closing the subpath draws the edge from the last corner back to the first, so callers list
    // each corner once.
    outline.closeSubpath();
    p.drawPath(outline);
}

void drawPen(QPainter& p) {
    // The slanted outline has its tip at (4, 20). The extra line runs parallel to the far short
    // end, (15.5, 5) to (19, 8.5).
    drawOutline(p, {{4, 20}, {5, 15.5}, {15.5, 5}, {19, 8.5}, {8.5, 19}});
    p.drawLine(QPointF(13.5, 7), QPointF(17, 10.5));
}

void drawMagnifier(QPainter& p, bool plus) {
    p.drawEllipse(QPointF(10, 10), 6, 6);
    // The handle starts at (14.5, 14.5), about 6.4 from the centre, just outside the lens rim of
    // radius 6. The horizontal bar is always drawn; plus adds the vertical one.
    p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (plus) p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

void drawDocument(QPainter& p) {
    drawOutline(p, {{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}});
    // This folded corner meets the outline's diagonal cut between (14, 3) and (19, 8).
    p.drawPolyline(QPolygonF({QPointF(14, 3), QPointF(14, 8), QPointF(19, 8)}));
}

void drawArrow(QPainter& p, bool up) {
    const qreal tip = up ? 4 : 15;
    const qreal tail = up ? 15 : 4;
    p.drawLine(QPointF(12, tip), QPointF(12, tail));
    // Up puts the tip at y 4 with wings at y 9; down puts the tip at y 15 with wings at y 10. The
    // tray below, y 16 to 20, is the same for both.
    const qreal wing = up ? tip + 5 : tip - 5;
    p.drawPolyline(QPolygonF({QPointF(7, wing), QPointF(12, tip), QPointF(17, wing)}));
    p.drawPolyline(QPolygonF({QPointF(4, 16), QPointF(4, 20), QPointF(20, 20), QPointF(20, 16)}));
}

void drawCircleSign(QPainter& p, bool info) {
    p.drawEllipse(QPointF(12, 12), 9, 9);
    // Info puts the dot above the bar (dot at 7.5, bar from 11 to 17). Error puts the bar from 7
    // to 13 and the dot at 16.5. The round cap makes each point a dot as wide as the stroke.
    if (info) {
        p.drawLine(QPointF(12, 11), QPointF(12, 17));
        p.drawPoint(QPointF(12, 7.5));
    } else {
        p.drawLine(QPointF(12, 7), QPointF(12, 13));
        p.drawPoint(QPointF(12, 16.5));
    }
}

void drawRestart(QPainter& p) {
    // Qt arc angles are in sixteenths of a degree, counter-clockwise from three o'clock. This arc
    // runs from 100° through 290°, ending at 30°. The arrowhead sits by its start near (10.6,
    // 4.1).
    p.drawArc(QRectF(4, 4, 16, 16), 100 * 16, 290 * 16);
    p.drawPolyline(QPolygonF({QPointF(6, 3), QPointF(9.5, 5), QPointF(7.5, 8.5)}));
}

void drawMore(QPainter& p) {
    // Three dots of radius 1.2 stand in a column at y 6, 12 and 18.
    for (qreal y : {6.0, 12.0, 18.0}) p.drawEllipse(QPointF(12, y), 1.2, 1.2);
}

void drawChevron(QPainter& p, bool left) {
    // Both chevrons span y 5 to 19 with the point at y 12; left points at x 8, right at x 16.
    if (left)
        p.drawPolyline(QPolygonF({QPointF(15, 5), QPointF(8, 12), QPointF(15, 19)}));
    else
        p.drawPolyline(QPolygonF({QPointF(9, 5), QPointF(16, 12), QPointF(9, 19)}));
}

void drawUndo(QPainter& p) {
    QPainterPath path;
    path.moveTo(5, 10);
    path.lineTo(15, 10);
    // The curve bends the line at y 10 round to the line at y 20, bulging right with controls at x
    // 22. The arrowhead at (5, 10) points left.
    path.cubicTo(22, 10, 22, 20, 15, 20);
    path.lineTo(9, 20);
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(5, 10), QPointF(9, 14)}));
}

void drawFolder(QPainter& p) {
    // The top steps down from y 6 to y 8 between x 9 and 11, forming the tab on the left.
    drawOutline(p, {{3, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 19}, {3, 19}});
}

void drawPadlock(QPainter& p) {
    p.drawRoundedRect(QRectF(5, 10, 14, 11), 2, 2);
    // The upper half of an ellipse centred at (12, 9) ends at (8, 9) and (16, 9). The two short
    // lines join those ends to the body top at y 10.
    p.drawArc(QRectF(8, 3, 8, 12), 0, 180 * 16);
    p.drawLine(QPointF(8, 9), QPointF(8, 10));
    p.drawLine(QPointF(16, 9), QPointF(16, 10));
}

void drawTextFields(QPainter& p) {
    // A large T with a bar at y 5 from x 4 to 14 and a stem at x 9, beside a small T with a bar at
    // y 12 and a stem at x 17.
    p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(4, 5), QPointF(14, 5), QPointF(14, 7)}));
    p.drawLine(QPointF(9, 5), QPointF(9, 19));
    p.drawLine(QPointF(14, 12), QPointF(20, 12));
    p.drawLine(QPointF(17, 12), QPointF(17, 19));
}

void drawDocumentPen(QPainter& p) {
    drawDocument(p);
    p.drawLine(QPointF(9, 17), QPointF(15, 11));
}

// A globe: the rim, one meridian and the equator with two parallels.
void drawGlobe(QPainter& p) {
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawEllipse(QPointF(12, 12), 4, 9);
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
    p.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
}

// An arrow rising out of a circle.
void drawUpdate(QPainter& p) {
    p.drawArc(QRectF(3, 3, 18, 18), 120 * 16, 300 * 16);
    p.drawLine(QPointF(12, 17), QPointF(12, 7));
    p.drawPolyline(QPolygonF({QPointF(8, 11), QPointF(12, 7), QPointF(16, 11)}));
}

void drawPenLine(QPainter& p) {
    p.save();
    // The pen is shrunk to 80 % and shifted, mapping a point to 0.8·p + (2, −2), so its tip (4,
    // 20) lands at (5.2, 14) above the base line. restore() keeps this transform off the line
    // drawn after it.
    p.translate(2, -2);
    p.scale(0.8, 0.8);
    drawPen(p);
    p.restore();
    p.drawLine(QPointF(3, 21), QPointF(21, 21));
}

void drawSquiggle(QPainter& p) {
    QPainterPath path;
    path.moveTo(3, 16);
    // Three cubic segments run from (3, 16) to (21, 14), bending to alternate sides.
    path.cubicTo(6, 4, 9, 4, 9, 12);
    path.cubicTo(9, 20, 13, 20, 14, 12);
    path.cubicTo(15, 6, 18, 6, 21, 14);
    p.drawPath(path);
}

void drawCalendar(QPainter& p) {
    p.drawRoundedRect(QRectF(4, 5, 16, 15), 2, 2);
    // The line at y 9.5 marks the header band. The two posts at x 8 and 16 rise above the top edge
    // at y 5, and the square marks a day.
    p.drawLine(QPointF(4, 9.5), QPointF(20, 9.5));
    p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
    p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
    p.drawRect(QRectF(11, 13, 2.5, 2.5));
}

void drawCheckMark(QPainter& p) {
    // The check mark is a two-segment polyline with its corner at (9.5, 17.5).
    p.drawPolyline(QPolygonF({QPointF(4.5, 12.5), QPointF(9.5, 17.5), QPointF(19.5, 6.5)}));
}

void drawCross(QPainter& p) {
    // Two diagonals cross at the centre (12, 12).
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

void drawPhoto(QPainter& p) {
    p.drawRoundedRect(QRectF(3, 6, 18, 14), 2, 2);
    p.drawEllipse(QPointF(12, 13), 3.5, 3.5);
    // The body spans y 6 to 20 with a round lens at (12, 13) and a raised bump on its top edge
    // between x 8 and 16.
    p.drawPolyline(QPolygonF({QPointF(8, 6), QPointF(9.5, 3.5), QPointF(14.5, 3.5), QPointF(16, 6)}));
}

void drawTrash(QPainter& p) {
    // The lid line at y 6.5 carries a handle above it. The body tapers from x 6–18 at the top to x
    // 7–17 at the bottom, with two slats inside.
    p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
    p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9, 3.5), QPointF(15, 3.5), QPointF(15, 6.5)}));
    p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20.5), QPointF(17, 20.5), QPointF(18, 6.5)}));
    p.drawLine(QPointF(10.5, 10), QPointF(10.5, 17));
    p.drawLine(QPointF(13.5, 10), QPointF(13.5, 17));
}

// Paired kinds share one routine through a flag, and edit draws the same pen as drawingPen. A kind
// with no case here leaves the pixmap transparent.
void draw(QPainter& p, IconKind kind) {
    switch (kind) {
        case IconKind::drawingPen:
        case IconKind::edit:
            return drawPen(p);
        case IconKind::restart:
            return drawRestart(p);
        case IconKind::more:
            return drawMore(p);
        case IconKind::chevronLeft:
        case IconKind::chevronRight:
            return drawChevron(p, kind == IconKind::chevronLeft);
        case IconKind::zoomIn:
        case IconKind::zoomOut:
            return drawMagnifier(p, kind == IconKind::zoomIn);
        case IconKind::undo:
            return drawUndo(p);
        case IconKind::folder:
            return drawFolder(p);
        case IconKind::upload:
        case IconKind::download:
            return drawArrow(p, kind == IconKind::upload);
        case IconKind::padlock:
            return drawPadlock(p);
        case IconKind::textFields:
            return drawTextFields(p);
        case IconKind::documentPen:
            return drawDocumentPen(p);
        case IconKind::info:
        case IconKind::error:
            return drawCircleSign(p, kind == IconKind::info);
        case IconKind::translate:
            return drawGlobe(p);
        case IconKind::update:
            return drawUpdate(p);
        case IconKind::penLine:
            return drawPenLine(p);
        case IconKind::squiggle:
            return drawSquiggle(p);
        case IconKind::calendar:
            return drawCalendar(p);
        case IconKind::checkMark:
            return drawCheckMark(p);
        case IconKind::cross:
            return drawCross(p);
        case IconKind::photo:
            return drawPhoto(p);
        case IconKind::trash:
            return drawTrash(p);
    }
}

}  // namespace

QPixmap lineDrawing(const QColor& color, int side, qreal devicePixelRatio,
                    const std::function<void(QPainter&)>& draw) {
    // The pixmap holds side × ratio device pixels; for example, side 24 at ratio 2 gives 48 × 48,
    // shown as 24 logical pixels.
    QPixmap pixmap(QSize(side, side) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new QPixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // After setDevicePixelRatio the painter works in logical pixels, so this scale fits the
    // 24-unit grid to `side`. For example, side 20 gives a factor of 20/24 ≈ 0.83.
    painter.scale(side / kGrid, side / kGrid);
    painter.setPen(QPen(color, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    return pixmap;
}

QPixmap iconPixmap(IconKind kind, const QColor& color, int side, qreal devicePixelRatio) {
    // The kind is captured by value, and the lambda runs before lineDrawing returns.
    return lineDrawing(color, side, devicePixelRatio, [kind](QPainter& painter) { draw(painter, kind); });
}

QIcon lineIcon(IconKind kind, const QColor& color, const QColor& disabledColor) {
    // Both pixmaps are drawn at 24 logical pixels and ratio 2, and QIcon scales them to the size a
    // widget asks for. Giving the Disabled state its own pixmap replaces Qt's generated disabled
    // look.
    constexpr int kSide = 24;
    QIcon icon;
    icon.addPixmap(iconPixmap(kind, color, kSide), QIcon::Normal);
    icon.addPixmap(iconPixmap(kind, disabledColor, kSide), QIcon::Disabled);
    return icon;
}

}  // namespace quillet
