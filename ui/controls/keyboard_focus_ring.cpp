/*
 * Installs one application-wide event filter. It remembers whether a key press or a mouse or touch
 * press came last. On each tool button focus change it sets the keyboard-focus property only for a
 * focus-in that came by Tab, Backtab or a shortcut after a key; any focus-out clears it. The
 * filter never consumes an event.
 */
#include "ui/controls/keyboard_focus_ring.h"

#include <QApplication>
#include <QFocusEvent>
#include <QStyle>
#include <QToolButton>

namespace quillet {

namespace {

bool fromKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

void mark(QWidget* button, bool ring) {
    // Returns when the value is unchanged, so repolishing happens only on a real change.
    if (button->property(kKeyboardFocusProperty).toBool() == ring) return;
    button->setProperty(kKeyboardFocusProperty, ring);
    // The style sheet reads properties when a widget is polished.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

}  // namespace

KeyboardFocusRing::KeyboardFocusRing(QApplication& application) : QObject(&application) {
    // Parented to the application, the filter lives as long as the application does.
    application.installEventFilter(this);
}

bool KeyboardFocusRing::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) keyWasLast_ = true;
    if (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) keyWasLast_ = false;
    // Input events are noted before this return, so the last input kind is current when a later
    // focus event arrives.
    if (type != QEvent::FocusIn && type != QEvent::FocusOut) return false;
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button) return false;
    // All three conditions must hold. A focus-in with a Tab reason after a mouse click gets no
    // ring, because keyWasLast_ is false.
    mark(button,
         type == QEvent::FocusIn && keyWasLast_ && fromKeyboard(static_cast<QFocusEvent*>(event)->reason()));
    return false;
}

}  // namespace quillet
