#pragma once

#include <QtGlobal>

#include "ui/shell/icons.h"

class QString;
class QToolButton;
class QWidget;

namespace quillet {

struct AppContext;

// A tool button that shows only a line icon in the text colour. It is named
// by the English text for tests, and by its translation for assistive
// technologies and the tooltip. Disabled, the icon fades to
// `disabledOpacity` of the text colour.
QToolButton* iconButton(const AppContext& context, IconKind icon, const QString& english, QWidget* parent,
                        int iconSide, qreal disabledOpacity);

}  // namespace quillet
