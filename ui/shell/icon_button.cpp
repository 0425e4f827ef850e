/*
 * Builds a tool button that shows only a line icon. The English text becomes its object name and
 * its translation the accessible name and tooltip, and the disabled icon is the text colour faded.
 */
#include "ui/shell/icon_button.h"

#include <QToolButton>

#include "ui/shell/app_context.h"
#include "ui/shell/theme.h"

namespace quillet {

QToolButton* iconButton(const AppContext& context, IconKind icon, const QString& english, QWidget* parent,
                        int iconSide, qreal disabledOpacity) {
    auto* button = new QToolButton(parent);
    const QString text = context.translate(english);
    button->setObjectName(english);
    button->setAccessibleName(text);
    button->setToolTip(text);
    button->setIcon(lineIcon(icon, context.colors.text, withOpacity(context.colors.text, disabledOpacity)));
    button->setIconSize(QSize(iconSide, iconSide));
    return button;
}

}  // namespace quillet
