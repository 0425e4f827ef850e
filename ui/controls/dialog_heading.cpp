#include "ui/controls/dialog_heading.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace quillet {

QLabel* dialogHeading(const QString& text, qreal scale, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    QFont font = heading->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QVBoxLayout* dialogColumn(QDialog* dialog, const QString& objectName, const QString& title,
                          int minimumWidth) {
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(title);
    dialog->setAccessibleName(title);
    dialog->setModal(true);
    dialog->setMinimumWidth(minimumWidth);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = dialogHeading(title, 1.4, dialog);
    heading->setWordWrap(true);
    column->addWidget(heading);
    return column;
}

}  // namespace quillet
