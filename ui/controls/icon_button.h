#pragma once

#include <QtGlobal>

#include "ui/controls/icons.h"

class QColor;
class QString;
class QToolButton;
class QWidget;

namespace quillet {

// A tool button that shows only a line icon in `color`. It is named by the
// English text for tests, and by its translation for assistive technologies
// and the tooltip. Disabled, the icon fades to `disabledOpacity` of the
// colour.
QToolButton* iconButton(IconKind icon, const QString& english, const QString& translated, const QColor& color,
                        QWidget* parent, int iconSide, qreal disabledOpacity);

// Gives a tool button with an object name of its own the icon, the
// accessible name and the tooltip of one made by iconButton.
void showAsIconButton(QToolButton* button, IconKind icon, const QString& translated, const QColor& color,
                      int iconSide, qreal disabledOpacity);

}  // namespace quillet
