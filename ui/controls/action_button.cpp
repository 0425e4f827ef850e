/*
 * Styles an existing push button as a main action. It sets its object and accessible names, the
 * "role" property the style sheet reads, and a 20-pixel line icon.
 */
#include "ui/controls/action_button.h"

#include <QPushButton>

#include "ui/controls/theme_colors.h"

namespace quillet {

namespace {
constexpr int kIconSide = 20;
}  // namespace

void showAsActionButton(QPushButton* button, const char* objectName, const char* role, IconKind icon,
                        const QColor& iconColor, const QColor& textColor) {
    button->setObjectName(QString::fromLatin1(objectName));
    // The accessible name is read from the text the button has now, so the text must be set before
    // this call.
    button->setAccessibleName(button->text());
    button->setProperty("role", role);
    // The disabled image takes textColor at kDisabledOpacity, not iconColor.
    button->setIcon(lineIcon(icon, iconColor, withOpacity(textColor, kDisabledOpacity)));
    button->setIconSize(QSize(kIconSide, kIconSide));
}

}  // namespace quillet
