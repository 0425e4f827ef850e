/*
 * Draws the one-colour icon for a field's kind by handing lineDrawing a lambda that picks one of
 * four drawings, each laid out on the 24-unit grid. Combo and list boxes share the drop-down
 * drawing, and text, push and signature fields share the lines of text.
 */
#include "ui/fields/field_kind_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/controls/icons.h"

namespace quillet {

namespace {

// Each drawing is laid out on the line icons' 24-unit grid.

void checkBox(QPainter& painter) {
    painter.drawRoundedRect(QRectF(4, 4, 16, 16), 2.5, 2.5);
}

void radioButton(QPainter& painter, const QColor& color) {
    painter.drawEllipse(QPointF(12, 12), 8, 8);
    painter.setBrush(color);
    // The ring above is drawn with the brush lineDrawing set up; only the inner 4-unit dot is
    // filled with the icon colour.
    painter.drawEllipse(QPointF(12, 12), 4, 4);
}

void dropDown(QPainter& painter) {
    painter.drawEllipse(QPointF(12, 12), 9, 9);
    QPainterPath arrow;
    arrow.moveTo(8, 10.5);
    // The chevron points down: its tip is at (12, 14.5), with arms 4 units to each side.
    arrow.lineTo(12, 14.5);
    arrow.lineTo(16, 10.5);
    painter.drawPath(arrow);
}

void textLines(QPainter& painter) {
    painter.drawLine(QPointF(4, 7), QPointF(20, 7));
    painter.drawLine(QPointF(4, 12), QPointF(20, 12));
    // The last line ends at 14, shorter than the two 16-unit lines above it.
    painter.drawLine(QPointF(4, 17), QPointF(14, 17));
}

}  // namespace

QPixmap fieldKindIcon(FieldKind kind, const QColor& color, qreal devicePixelRatio) {
    // The lambda holds `color` by reference, so this relies on lineDrawing calling it before
    // fieldKindIcon returns.
    return lineDrawing(color, kFieldIconSide, devicePixelRatio, [kind, &color](QPainter& painter) {
        switch (kind) {
            case FieldKind::checkbox:
                checkBox(painter);
                break;
            case FieldKind::radio:
                radioButton(painter, color);
                break;
            case FieldKind::combo:
            case FieldKind::list:
                dropDown(painter);
                break;
            case FieldKind::text:
            case FieldKind::push:
            case FieldKind::signature:
                textLines(painter);
                break;
        }
    });
}

}  // namespace quillet
