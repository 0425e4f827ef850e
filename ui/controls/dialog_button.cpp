/*
 * Makes a dialog row button, named for tests by objectName and for accessibility by its text, with
 * the style role property.
 */
#include "ui/controls/dialog_button.h"

#include <QPushButton>

namespace quillet {

QPushButton* dialogButton(const QString& text, const char* objectName, const char* role, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setAccessibleName(text);
    made->setProperty("role", role);
    // With autoDefault off, Enter presses this button only if the dialog calls setDefault on it.
    made->setAutoDefault(false);
    return made;
}

}  // namespace quillet
