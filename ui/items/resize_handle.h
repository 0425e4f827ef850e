#pragma once

#include <QWidget>
#include <cstdint>

namespace quillet {

struct AppContext;

// The drawn dot and the area that reacts to it, in logical pixels.
constexpr int kResizeDotSide = 16;
constexpr int kResizeHitSide = 28;

// The dot on the selected item's bottom-right corner. Dragging it asks for
// the width the pointer has moved to (in points, from the width at the
// start), with one undo step per drag; a tap that does not move goes on to
// the page, as a tap on the item would.
class ResizeHandle : public QWidget {
    Q_OBJECT

public:
    ResizeHandle(AppContext& context, QWidget* parent);

    // Centres the handle on the corner (in the parent's pixels) of the item.
    void place(std::int64_t id, QPointF corner, double scale);

signals:
    void tapped(QPointF inParent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppContext& context_;
    std::int64_t id_ = 0;
    double scale_ = 1;
    bool pressed_ = false;
    bool dragging_ = false;
    QPointF pressAt_;
    double width_ = 0;
    double lastX_ = 0;
};

}  // namespace quillet
