/*
 * Checks parseLaunchOptions against argument lists and an optional outside theme value. The first
 * non-option argument becomes the PDF path and later ones are ignored. A --theme= argument
 * overrides the outside value. Unknown theme values and unknown options fall back to the system
 * theme. Everything after "--" is treated as a path, so "--theme=dark" there is a file name.
 */
#include "ui/shell/launch_options.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

TEST(LaunchOptionsTest, TakesTheFirstPathAndTheTheme) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<QString> variable;
        std::optional<QString> path;
        ThemeMode theme;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt, ThemeMode::system},
        {{"/home/a/My Contract.pdf"},
         std::nullopt,
         QStringLiteral("/home/a/My Contract.pdf"),
         ThemeMode::system},
        {{"--theme=dark", "a.pdf", "b.pdf"}, std::nullopt, QStringLiteral("a.pdf"), ThemeMode::dark},
        {{"a.pdf"}, QStringLiteral("dark"), QStringLiteral("a.pdf"), ThemeMode::dark},
        {{"--theme=light"}, QStringLiteral("dark"), std::nullopt, ThemeMode::light},
        {{"--theme=purple", "--verbose"}, QStringLiteral("nonsense"), std::nullopt, ThemeMode::system},
        {{"--", "--theme=dark"}, std::nullopt, QStringLiteral("--theme=dark"), ThemeMode::system},
        {{"Über.pdf"}, std::nullopt, QStringLiteral("Über.pdf"), ThemeMode::system},
    };
    for (const Case& c : cases) {
        const LaunchOptions options = parseLaunchOptions(c.arguments, c.variable);
        EXPECT_EQ(options.pdfPath, c.path) << (c.arguments.empty() ? "" : c.arguments.front());
        EXPECT_EQ(options.theme, c.theme) << (c.arguments.empty() ? "" : c.arguments.front());
    }
}

}  // namespace
