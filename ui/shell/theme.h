#pragma once

#include <QString>
#include <optional>

#include "ui/controls/theme_colors.h"

class QApplication;

namespace quillet {

class AssetFolder;

// Light or dark: following the system unless the user chose one.
enum class ThemeMode { system, light, dark };

// The command-line option and the environment variable that choose a theme:
// "--theme=light", "--theme=dark", QUILLET_THEME=dark.
inline constexpr char kThemeOptionPrefix[] = "--theme=";
inline constexpr char kThemeVariable[] = "QUILLET_THEME";

// "light", "dark" or "system"; nothing for any other name.
std::optional<ThemeMode> themeModeNamed(const QString& name);

// Whether the platform's own palette is a dark one.
bool systemPrefersDark();
bool resolvesToDark(ThemeMode mode);

// Palette and style sheet of the whole application: the frame, the screens
// and the controls.
void applyTheme(QApplication& application, const ThemeColors& colors);

// Registers PublicSans from the assets as the interface font; false when
// the file is missing or unusable (the platform's font stays).
bool registerInterfaceFont(const AssetFolder& assets);

}  // namespace quillet
