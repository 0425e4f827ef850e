#pragma once

#include <windows.h>

#include <functional>
#include <optional>

namespace quillet::win32 {

// Where Windows keeps the user's choice of light or dark applications.
inline constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
inline constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
// DWMWA_USE_IMMERSIVE_DARK_MODE (Windows 10 20H1 and later).
inline constexpr DWORD kImmersiveDarkModeAttribute = 20;

// AppsUseLightTheme under HKEY_CURRENT_USER: whether applications are light;
// nothing when the value is missing or not a DWORD.
std::optional<bool> appsUseLightTheme();

// DwmSetWindowAttribute, as a table so that tests can answer it.
struct TitleBarCalls {
    std::function<HRESULT(HWND window, DWORD attribute, const void* value, DWORD size)> setWindowAttribute;
};

TitleBarCalls systemTitleBarCalls();

enum class TitleBarTheme {
    dark,
    light,
    unchanged,    // no stored choice: the title bar stays as the system draws it
    unsupported,  // the system refused the attribute (E_INVALIDARG, E_NOTIMPL, ...)
};

// Dark title bar when AppsUseLightTheme is 0, light otherwise.
TitleBarTheme applyTitleBarTheme(HWND window, std::optional<bool> light, const TitleBarCalls& calls);

// The message that says the user changed the colours (and so perhaps the theme).
bool isThemeChangeMessage(UINT message);

}  // namespace quillet::win32
