#pragma once

class QPushButton;
class QString;
class QWidget;

namespace quillet {

// A button of a dialog's button row: named for tests and assistive
// technologies by its text, styled by its role ("text" or "filled"), and
// never pressed by Enter unless the dialog makes it the default.
QPushButton* dialogButton(const QString& text, const char* objectName, const char* role, QWidget* parent);

}  // namespace quillet
