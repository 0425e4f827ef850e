#include "ui/controls/scroll_passing_combo_box.h"

#include <QWheelEvent>

namespace quillet {

void ScrollPassingComboBox::wheelEvent(QWheelEvent* event) {
    // Ignored, the event goes on to the parent that scrolls.
    event->ignore();
}

}  // namespace quillet
