/*
 * Makes a bold label whose point size is the inherited font's size times `scale`; for example, 10
 * pt × 1.4 gives 14 pt.
 */
#include "ui/controls/dialog_heading.h"

#include <QLabel>

namespace quillet {

QLabel* dialogHeading(const QString& text, qreal scale, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

}  // namespace quillet
