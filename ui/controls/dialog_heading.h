#pragma once

#include <QtGlobal>

class QLabel;
class QString;
class QWidget;

namespace quillet {

// A dialog's heading: its text in bold, `scale` times the dialog's own size.
QLabel* dialogHeading(const QString& text, qreal scale, QWidget* parent);

}  // namespace quillet
