/*
 * Names the interface's line icons and declares the two ways to get one: a pixmap of a given side
 * and colour, by default at twice the pixel density, or an icon with its own disabled colour.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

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
QIcon lineIcon(IconKind kind, const QColor& color, const QColor& disabledColor);

}  // namespace quillet
