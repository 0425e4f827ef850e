/*
 * Gives the window's title bar the system's light or dark choice when constructed, then watches
 * native Windows messages and reapplies it whenever a theme change reaches this window.
 */
#include "host/title_bar_theme_filter.h"

#include <windows.h>

#include <QCoreApplication>
#include <QWidget>

#include "host/win32/title_bar_theme.h"

namespace quillet {

TitleBarThemeFilter::TitleBarThemeFilter(QWidget& window) : window_(window) {
    apply();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TitleBarThemeFilter::~TitleBarThemeFilter() {
    if (auto* application = QCoreApplication::instance()) application->removeNativeEventFilter(this);
}

bool TitleBarThemeFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    // Other event types carry no MSG, so the cast below depends on this check.
    if (eventType != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(message);
    // Only messages sent to this window count; theme changes aimed at other windows are ignored.
    if (msg->hwnd == reinterpret_cast<HWND>(window_.winId()) && win32::isThemeChangeMessage(msg->message))
        apply();
    return false;  // Qt handles the message as well
}

void TitleBarThemeFilter::apply() const {
    win32::applyTitleBarTheme(reinterpret_cast<HWND>(window_.winId()), win32::appsUseLightTheme(),
                              win32::systemTitleBarCalls());
}

}  // namespace quillet
