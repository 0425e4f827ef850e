#pragma once

#include "ui/controls/icons.h"

class QColor;
class QPushButton;

namespace quillet {

// The look of the main action of a screen or a card: a push button with a
// line icon before its text, styled by its role ("filled" or "outlined"),
// named by `objectName` for tests and by its text for assistive
// technologies. Disabled, the icon fades as disabled text does.
void showAsActionButton(QPushButton* button, const char* objectName, const char* role, IconKind icon,
                        const QColor& iconColor, const QColor& textColor);

}  // namespace quillet
