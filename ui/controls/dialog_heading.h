#pragma once

#include <QtGlobal>

class QDialog;
class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace quillet {

// A dialog's heading: its text in bold, `scale` times the dialog's own size.
QLabel* dialogHeading(const QString& text, qreal scale, QWidget* parent);

// A modal dialog's frame: its object and accessible names, its title and
// width, and the column its parts go into, which starts with the title as a
// wrapped heading.
QVBoxLayout* dialogColumn(QDialog* dialog, const QString& objectName, const QString& title, int minimumWidth);

}  // namespace quillet
