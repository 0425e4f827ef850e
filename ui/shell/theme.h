#pragma once

#include <QColor>
#include <QString>
#include <optional>

#include "ui/shell/status_colors.h"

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

// The colours of one scheme, derived from its seed colour.
struct ThemeColors {
    bool dark = false;
    QColor seed;
    QColor primary;
    QColor onPrimary;
    QColor background;
    QColor surface;
    QColor surfaceTint;  // tinted bars and hover fills
    QColor text;
    QColor softText;
    QColor outline;
    StatusColors status;

    static ThemeColors light();
    static ThemeColors dark_();
    static ThemeColors forDark(bool dark) { return dark ? dark_() : light(); }
};

// Whether the platform's own palette is a dark one.
bool systemPrefersDark();
bool resolvesToDark(ThemeMode mode);

// Palette and style sheet of the whole application.
void applyTheme(QApplication& application, const ThemeColors& colors);

// Registers PublicSans from the assets as the interface font; false when
// the file is missing or unusable (the platform's font stays).
bool registerInterfaceFont(const AssetFolder& assets);

// The colour with the given opacity, 0..1.
QColor withOpacity(QColor color, double opacity);

// How strongly a disabled control's text and icons show.
inline constexpr double kDisabledOpacity = 0.38;

}  // namespace quillet
