/*
 * Wrapping layout: arrange walks the visible items left to right, starts a new line when the next
 * item would pass the right edge, and either places them or only measures the height used.
 * setGeometry places the items, while heightForWidth measures with a zero-height rectangle so the
 * parent can size the holder to its width.
 */
#include "ui/items/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace quillet {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), gap_(spacing) {
    setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes them; takeAt returns null once the list is empty, which
// ends the loop.
FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
    return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    for (QLayoutItem* item : items_) {
        // Hidden widgets take no room, so hiding a button closes its gap.
        if (item->widget() && item->widget()->isHidden()) continue;
        const QSize hint = item->sizeHint();
        // A line wraps only after it has at least one item, so an item wider than the whole width
        // still gets a line of its own.
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + gap_;
            lineHeight = 0;
        }
        if (place) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + gap_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    return y + lineHeight - rect.y();
}

}  // namespace quillet
