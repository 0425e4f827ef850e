/*
 * Makes or restyles tool buttons that show only a line icon. The English text becomes the object
 * name; the translation becomes the accessible name and the tooltip. The disabled icon uses the
 * same colour at disabledOpacity, both drawn by lineIcon.
 */
#include "ui/controls/icon_button.h"

#include <QToolButton>

#include "ui/controls/theme_colors.h"

namespace quillet {

QToolButton* iconButton(IconKind icon, const QString& english, const QString& translated, const QColor& color,
                        QWidget* parent, int iconSide, qreal disabledOpacity) {
    auto* button = new QToolButton(parent);
    // The object name stays the same whatever the interface language.
    button->setObjectName(english);
    showAsIconButton(button, icon, translated, color, iconSide, disabledOpacity);
    return button;
}

void showAsIconButton(QToolButton* button, IconKind icon, const QString& translated, const QColor& color,
                      int iconSide, qreal disabledOpacity) {
    button->setAccessibleName(translated);
    button->setToolTip(translated);
    button->setIcon(lineIcon(icon, color, withOpacity(color, disabledOpacity)));
    button->setIconSize(QSize(iconSide, iconSide));
}

}  // namespace quillet
