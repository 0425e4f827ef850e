#pragma once

#include <QObject>

class QApplication;

namespace quillet {

// The property an icon button carries while the keyboard (Tab, Shift+Tab or
// a shortcut, the last input being a key) brought the focus to it; the
// theme draws its ring then only, as a browser's :focus-visible does, not
// after a click, at start-up or when a clicked screen gives way.
inline constexpr char kKeyboardFocusProperty[] = "keyboardFocus";

// Watches the whole application's focus changes for that property.
class KeyboardFocusRing : public QObject {
    Q_OBJECT

public:
    explicit KeyboardFocusRing(QApplication& application);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyWasLast_ = false;
};

}  // namespace quillet
