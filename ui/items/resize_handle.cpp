/*
 * Draws the resize dot and turns a drag on it into width changes of the selected item in the
 * session. place sets the item and scale the next drag uses. Press, move and release then follow
 * one gesture: one undo step is pushed when the drag starts, and resizeItem is called on every
 * move after that. A press and release with no drag is passed on as a tap in the parent's pixels.
 */
#include "ui/items/resize_handle.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/shell/app_context.h"
#include "ui/state/editing_session.h"

namespace quillet {

namespace {
constexpr double kDotBorder = 2;
}  // namespace

ResizeHandle::ResizeHandle(AppContext& context, QWidget* parent) : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("resizeHandle"));
    setAccessibleName(context.translate(QStringLiteral("Resize")));
    // The widget is the larger hit area, and paintEvent draws only the smaller dot at its centre.
    setFixedSize(kResizeHitSide, kResizeHitSide);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::SizeFDiagCursor);
}

void ResizeHandle::place(std::int64_t id, QPointF corner, double scale) {
    id_ = id;
    scale_ = scale;
    // Example: a corner at (200.4, 150) minus half of 28 rounds to (186, 136).
    move(static_cast<int>(std::lround(corner.x() - kResizeHitSide / 2.0)),
         static_cast<int>(std::lround(corner.y() - kResizeHitSide / 2.0)));
}

void ResizeHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, kDotBorder));
    painter.setBrush(context_.colors.primary);
    // A radius of 7 plus half the 2-pixel pen gives the 16-pixel dot.
    const double radius = (kResizeDotSide - kDotBorder) / 2;
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
}

void ResizeHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = event->globalPosition();
}

void ResizeHandle::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) return;
    // Global positions keep the deltas correct even if the handle is moved while under the
    // pointer.
    const QPointF at = event->globalPosition();
    if (!dragging_) {
        // Nothing happens until the pointer has moved the platform's drag distance. If the item is
        // gone by then, no drag starts.
        if ((at - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
        const std::vector<PlacedItem>& items = context_.session.items();
        const auto item =
            std::find_if(items.begin(), items.end(), [this](const PlacedItem& i) { return i.id == id_; });
        if (item == items.end()) return;
        dragging_ = true;
        width_ = item->width;
        // The count starts from the press, not from here, so the movement before the threshold is
        // not lost.
        lastX_ = pressAt_.x();
        context_.session.pushUndo();
    }
    // Only horizontal movement counts, converted to points: at scale 2, moving 30 pixels right
    // adds 15 points.
    width_ += (at.x() - lastX_) / scale_;
    lastX_ = at.x();
    context_.session.resizeItem(id_, width_);
}

void ResizeHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !std::exchange(pressed_, false)) return;
    // A finished drag emits no tap.
    if (std::exchange(dragging_, false)) return;
    emit tapped(mapToParent(event->position()));
}

}  // namespace quillet
