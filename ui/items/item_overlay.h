#pragma once

#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <QWidget>
#include <cstdint>

#include "pdf/write/placed_item.h"

namespace quillet {

struct AppContext;

// One placed item over the page: its ink, picture, text or mark at the
// page's scale, and a frame while it is selected. Dragging it moves it in
// points (one undo step per drag); a plain tap is handed on to the page; a
// double tap on a text or date opens its text.
class ItemOverlay : public QWidget {
    Q_OBJECT

public:
    ItemOverlay(AppContext& context, QWidget* page);

    // Shows the item at the scale (logical pixels per point).
    void show(const PlacedItem& item, bool selected, double scale);
    const PlacedItem& item() const { return item_; }
    bool isSelected() const { return selected_; }

signals:
    // A tap that did not move, at a point of the page widget.
    void tapped(QPointF onPage);
    void editRequested(std::int64_t id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // As the copy writes it, in the editor's own font file.
    void paintText(QPainter& painter);

    AppContext& context_;
    PlacedItem item_;
    bool selected_ = false;
    double scale_ = 1;
    QImage picture_;
    QRawFont rawFont_;
    const void* pictureSource_ = nullptr;
    bool pressed_ = false;
    bool dragging_ = false;
    bool swallowRelease_ = false;
    QPointF pressAt_;
    QPointF lastAt_;
};

}  // namespace quillet
