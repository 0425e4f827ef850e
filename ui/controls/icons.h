#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <functional>

class QPainter;

namespace quillet {

// The interface's line icons, drawn in one colour.
enum class IconKind {
    drawingPen,
    restart,
    more,
    chevronLeft,
    chevronRight,
    zoomIn,
    zoomOut,
    undo,
    folder,
    upload,
    download,
    padlock,
    textFields,
    documentPen,
    info,
    error,
    translate,
    update,
    penLine,
    squiggle,
    calendar,
    checkMark,
    cross,
    photo,
    trash,
    edit,
};

QPixmap iconPixmap(IconKind kind, const QColor& color, int side, qreal devicePixelRatio = 2.0);

// A line icon of our own drawing: `draw` lays it out on the icons' 24 × 24
// grid with their stroke, in one colour, and it is scaled to `side`.
QPixmap lineDrawing(const QColor& color, int side, qreal devicePixelRatio,
                    const std::function<void(QPainter&)>& draw);
QIcon lineIcon(IconKind kind, const QColor& color, const QColor& disabledColor);

}  // namespace quillet
