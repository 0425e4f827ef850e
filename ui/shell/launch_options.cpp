/*
 * Reads the theme from the variable first, and any later --theme= option overrides it. A lone --
 * ends option parsing, other --options are skipped, and the first non-empty argument that remains
 * becomes the PDF path.
 */
#include "ui/shell/launch_options.h"

namespace quillet {

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments,
                                 const std::optional<QString>& themeVariable) {
    LaunchOptions options;
    if (themeVariable) {
        if (auto mode = themeModeNamed(*themeVariable)) options.theme = *mode;
    }
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        const QString text = QString::fromStdString(argument);
        if (!optionsEnded && text == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && text.startsWith(QLatin1String(kThemeOptionPrefix))) {
            // An unknown name, as in --theme=blue, keeps the theme already chosen; with
            // "--theme=light --theme=dark" the last one wins and the theme is dark.
            if (auto mode = themeModeNamed(text.mid(QString(kThemeOptionPrefix).size())))
                options.theme = *mode;
            continue;
        }
        if (!optionsEnded && text.startsWith(QLatin1String("--"))) continue;
        if (!options.pdfPath && !text.isEmpty()) options.pdfPath = text;
    }
    return options;
}

}  // namespace quillet
