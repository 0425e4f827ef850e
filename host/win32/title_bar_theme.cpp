/*
 * Reads the user's light or dark application choice from the registry and sets a window's title
 * bar to match through DwmSetWindowAttribute, reached by a call table that tests can replace.
 */
#include "host/win32/title_bar_theme.h"

#include <dwmapi.h>

namespace quillet::win32 {

std::optional<bool> appsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value != 0;
}

TitleBarTheme applyTitleBarTheme(HWND window, std::optional<bool> light, const TitleBarCalls& calls) {
    if (!light) return TitleBarTheme::unchanged;
    // The attribute takes TRUE for dark, so a stored 0 (not light) gives TRUE.
    const BOOL dark = *light ? FALSE : TRUE;
    if (FAILED(calls.setWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark))))
        return TitleBarTheme::unsupported;
    return dark ? TitleBarTheme::dark : TitleBarTheme::light;
}

bool isThemeChangeMessage(UINT message) {
    return message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

TitleBarCalls systemTitleBarCalls() {
    return {[](HWND window, DWORD attribute, const void* value, DWORD size) {
        return DwmSetWindowAttribute(window, attribute, value, size);
    }};
}

}  // namespace quillet::win32
