/*
 * Draws one placed item over the page and turns mouse input on it into selecting, dragging,
 * tapping and edit requests. show stores the item, sizes the widget from its page coordinates
 * times the scale, and skips the work when nothing compared has changed. paintEvent draws ink, a
 * picture, text or a mark, then a frame when the item is selected. A press and a move past the
 * drag distance select the item, push one undo step and move it with the pointer; a press and
 * release without such a move emit tapped, and a double click on a typed item emits editRequested.
 */
#include "ui/items/item_overlay.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/controls/style.h"
#include "ui/items/item_painting.h"
#include "ui/items/page_text_font.h"
#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
using namespace style::itemOverlay;

// The kind's label, then the text for typed kinds, then a fixed drag hint; none of it is
// translated.
QString assistiveLabel(const PlacedItem& item) {
    const std::string_view kind = itemKindLabel(item.kind);
    QString label = QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()));
    if (isTyped(item.kind)) label += QStringLiteral(": ") + QString::fromStdString(item.text);
    return label + QStringLiteral(". Drag to move.");
}
}  // namespace

ItemOverlay::ItemOverlay(AppContext& context, QWidget* page) : QWidget(page), context_(context) {
    setObjectName(QStringLiteral("itemOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::SizeAllCursor);
}

void ItemOverlay::show(const PlacedItem& item, bool selected, double scale) {
    // kind is left out of this comparison and checked for the label below; a hidden overlay is
    // always shown again even when nothing differs.
    const bool same = item.id == item_.id && item.x == item_.x && item.y == item_.y &&
                      item.width == item_.width && item.height == item_.height && item.text == item_.text &&
                      item.fontSize == item_.fontSize && item.ink == item_.ink &&
                      item.imageRgba == item_.imageRgba && selected == selected_ && scale == scale_;
    if (same && !isHidden()) return;
    // An id of zero in the stored item also forces the accessible name to be rebuilt.
    const bool labelChanged = item.kind != item_.kind || item.text != item_.text || item_.id == 0;
    item_ = item;
    selected_ = selected;
    scale_ = scale;
    // The picture is rebuilt only when the pixel buffer's pointer changes; the QImage uses that
    // buffer in place rather than copying it, with rows of width times 4 bytes.
    if (item.kind == ItemKind::image && item.imageRgba.get() != pictureSource_) {
        pictureSource_ = item.imageRgba.get();
        picture_ = QImage(item.imageRgba->data(), static_cast<int>(item.imageWidth),
                          static_cast<int>(item.imageHeight), static_cast<qsizetype>(item.imageWidth) * 4,
                          QImage::Format_RGBA8888);
    }
    if (labelChanged) setAccessibleName(assistiveLabel(item));
    // Width and height stay at least one pixel after rounding: 0.4 units at scale 1 rounds to 0
    // and becomes 1.
    setGeometry(static_cast<int>(std::lround(item.x * scale)), static_cast<int>(std::lround(item.y * scale)),
                std::max(1, static_cast<int>(std::lround(item.width * scale))),
                std::max(1, static_cast<int>(std::lround(item.height * scale))));
    QWidget::show();
    update();
}

void ItemOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF box(item_.width * scale_, item_.height * scale_);
    switch (item_.kind) {
        case ItemKind::signature:
        case ItemKind::initials:
            // Ink is drawn only when the item has a drawing, with a line width worked out from the
            // item's page size and then scaled.
            if (item_.ink)
                paintInk(painter, *item_.ink, box, inkLineWidth(item_.width, item_.height) * scale_,
                         QColor(kInkColour));
            break;
        case ItemKind::image:
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), box), picture_);
            break;
        case ItemKind::text:
        case ItemKind::date:
            paintText(painter);
            break;
        case ItemKind::check:
        case ItemKind::cross:
            // A mark's side is the box's width.
            paintMark(painter, item_.kind, box.width(), QColor(kTypedColour));
            break;
    }
    if (selected_) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(context_.colors.primary, kSelectionFrameWidth));
        painter.setBrush(Qt::NoBrush);
        const double inset = kSelectionFrameWidth / 2;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
}

void ItemOverlay::paintText(QPainter& painter) const {
    // Laid out at a large size and scaled down, so that advances rounded to
    // whole pixels do not make small text wider than its measured box.
    const double factor = item_.fontSize * scale_ / kTextReferencePixels;
    if (factor <= 0) return;
    const QFont font = pageTextFont(kTextReferencePixels, painter.device()->logicalDpiY());
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(factor, factor);
    painter.setFont(font);
    painter.setPen(QColor(kTypedColour));
    // Each line reads in its own direction, as in the saved copy, not in the
    // interface's: "18 Nov 2026" stays so in a right-to-left language.
    painter.setLayoutDirection(Qt::LayoutDirectionAuto);
    const QFontMetricsF metrics(font, painter.device());
    // The line height is in reference units, so it shrinks with the glyphs under the scale.
    const double lineHeight = kTextReferencePixels * kTextLineHeight;
    // Each line's glyphs sit in the middle of their line's height.
    const double baseline = (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    // The indent is wanted in screen pixels, so it is divided by factor to cancel the painter's
    // scaling.
    const double indent = kTextIndent * scale_ / factor;
    const QStringList lines = QString::fromStdString(item_.text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(indent, static_cast<double>(i) * lineHeight + baseline), lines[i]);
    // restore removes the scale, so the selection frame in paintEvent is drawn in widget pixels.
    painter.restore();
}

void ItemOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    // Global positions keep the reference point steady while the widget moves under the pointer
    // during a drag.
    pressAt_ = lastAt_ = event->globalPosition();
}

void ItemOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    const QPointF at = event->globalPosition();
    EditingSession& session = context_.session;
    if (!dragging_) {
        // A move shorter than the platform's drag distance still counts as part of a tap.
        if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
        dragging_ = true;
        session.selectItem(item_.id);
        session.pushUndo();
        // Starting from the press point makes the first move cover the whole distance from the
        // press, so the item does not lag behind the pointer by the threshold.
        lastAt_ = pressAt_;
    }
    const QPointF moved = at - lastAt_;
    lastAt_ = at;
    // Each event adds only the change since the last one, divided by the scale to turn screen
    // pixels into page units.
    session.moveItem(item_.id, moved.x() / scale_, moved.y() / scale_);
}

void ItemOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // A release that ends a drag or follows a double click is not a tap.
    if (std::exchange(swallowRelease_, false) || std::exchange(dragging_, false)) return;
    emit tapped(mapToParent(event->position()));
}

void ItemOverlay::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // For items that are not typed, the second click acts as a fresh press, so a quick double
    // click can still start a drag.
    if (!isTyped(item_.kind)) {
        mousePressEvent(event);
        return;
    }
    pressed_ = true;
    // The release after the double click is swallowed so that the edit request does not also fire
    // a tap.
    swallowRelease_ = true;
    emit editRequested(item_.id);
}

}  // namespace quillet
