#pragma once

#include <QComboBox>

class QWheelEvent;

namespace quillet {

// A drop-down that leaves the mouse wheel to what scrolls around it while it
// is closed: scrolling the page past it never changes its value. Its open
// list still scrolls with the wheel.
class ScrollPassingComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

}  // namespace quillet
