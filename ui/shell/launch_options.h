#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "ui/shell/theme.h"

namespace quillet {

// What the command line asks of the application: a PDF to open at start (a
// file manager's "Open with" passes it so) and the theme.
struct LaunchOptions {
    std::optional<QString> pdfPath;
    ThemeMode theme = ThemeMode::system;
};

// The arguments (UTF-8, without the program path) and the value of the theme
// variable, if any; the option wins over the variable. Unknown options and
// further paths are ignored: the application always starts.
LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments,
                                 const std::optional<QString>& themeVariable);

}  // namespace quillet
