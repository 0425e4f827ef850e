/*
 * Turns the theme colours into the application's look: the Fusion style, a palette for native
 * painting, and one style sheet that draws the frame, the cards, buttons by role, fields, menus
 * and tooltips. It also reads theme mode names, tells whether the system palette is dark and
 * registers the bundled interface font. applyTheme can be called again with other colours: it
 * replaces the palette and the style sheet, and it adds the keyboard focus ring only once.
 */
#include "ui/shell/theme.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

#include "platform/asset_folder.h"
#include "ui/controls/keyboard_focus_ring.h"
#include "ui/controls/style.h"

namespace quillet {

namespace {
using namespace style::theme;

// The sheet's numbered placeholders are filled across several arg calls, and each call takes the
// lowest numbers left, so the calls must keep this order: %1 to %3 are colours, %4 is the card
// radius, %5 the button side, %6 the control radius, %7 to %14 colours, and %15 the error colour.
QString styleSheet(const ThemeColors& c) {
    // Cards, the app bar, dividers, tooltips and menus use the outline colour faded by the card
    // opacity. Fields and outlined buttons use the full outline colour (%12).
    const QString outline = cssColor(withOpacity(c.outline, kCardOutlineOpacity));
    return QStringLiteral(R"(
QWidget#frameBody, QWidget#homeScreen, QWidget#editorScreen, QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }
QFrame[card="true"] { background: %2; border: 1px solid %3; border-radius: %4px; }
QFrame[card="true"] QLabel { background: transparent; border: none; }
QFrame#appBar { background: %2; border: none; border-bottom: 1px solid %3; }
QFrame[divider="true"] { background: %3; border: none; }
QPushButton, QToolButton { min-height: %5px; border-radius: %6px; padding: 0 16px; font-weight: 600; }
QToolButton { min-width: %5px; padding: 0; border: none; background: transparent; }
/* An explicit alignment keeps icon and text together in right-to-left buttons too. */
QPushButton { text-align: center; }
QToolButton:hover, QPushButton[role="text"]:hover { background: %7; }
QToolButton:disabled { background: transparent; }
/* Icon buttons reached from the keyboard show where the focus is. */
QToolButton[keyboardFocus="true"]:focus { border: 2px solid %8; }
QToolButton::menu-indicator { image: none; }
QPushButton[role="filled"] { background: %8; color: %9; border: none; }
QPushButton[role="filled"]:disabled { background: %10; color: %11; }
QPushButton[role="outlined"] { background: transparent; color: %8; border: 1px solid %12; }
QPushButton[role="outlined"]:disabled { color: %11; border-color: %10; }
QPushButton[role="text"] { background: transparent; color: %8; border: none; }
QPushButton[chip="true"] { background: transparent; color: %13; border: 1px solid %12; padding: 0 12px; font-weight: 500; }
QPushButton[chip="true"]:hover { background: %7; }
QPushButton[chip="true"]:checked { background: %7; color: %8; border: 2px solid %8; }
QLineEdit, QPlainTextEdit { border: 1px solid %12; border-radius: %6px; padding: 8px; background: %2; color: %13; }
QLineEdit:focus, QPlainTextEdit:focus { border: 2px solid %8; }
QLabel, QCheckBox { color: %13; }
QCheckBox::indicator { width: 34px; height: 18px; border-radius: 9px; border: 2px solid %12; background: transparent; }
QCheckBox::indicator:checked { background: %8; border-color: %8; }
QLabel[soft="true"] { color: %14; }
QLabel[error="true"] { color: %15; }
QProgressBar { border: none; background: %7; max-height: 4px; min-height: 4px; }
QProgressBar::chunk { background: %8; }
QToolTip { color: %13; background: %2; border: 1px solid %3; }
QMenu { background: %2; color: %13; border: 1px solid %3; }
QMenu::item { padding: 10px 24px; }
QMenu::item:selected { background: %7; }
)")
        .arg(c.background.name(), c.surface.name(), outline)
        .arg(kCardRadius)
        .arg(kMinButtonSide)
        .arg(kControlRadius)
        .arg(cssColor(c.surfaceTint), c.primary.name(), c.onPrimary.name(),
             cssColor(withOpacity(c.text, 0.12)), cssColor(withOpacity(c.text, kDisabledOpacity)),
             c.outline.name(), c.text.name(), c.softText.name())
        .arg(c.status.error.name());
}

}  // namespace

std::optional<ThemeMode> themeModeNamed(const QString& name) {
    // The name is trimmed and lower-cased first, so " Dark " from a variable matches.
    const QString lower = name.trimmed().toLower();
    if (lower == QLatin1String("light")) return ThemeMode::light;
    if (lower == QLatin1String("dark")) return ThemeMode::dark;
    if (lower == QLatin1String("system")) return ThemeMode::system;
    return std::nullopt;
}

bool systemPrefersDark() {
    const QPalette palette = QGuiApplication::palette();
    // A palette counts as dark when its window background is darker than its text; for example, a
    // lightness of 30 behind text of 230 gives true.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool resolvesToDark(ThemeMode mode) {
    switch (mode) {
        case ThemeMode::light:
            return false;
        case ThemeMode::dark:
            return true;
        case ThemeMode::system:
            break;
    }
    // Only system reaches this line, and it follows the palette as it is at the moment of the
    // call.
    return systemPrefersDark();
}

void applyTheme(QApplication& application, const ThemeColors& c) {
    // Fusion paints controls from the palette set below. If the factory returns null, the current
    // style stays.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) application.setStyle(fusion);
    QPalette palette;
    palette.setColor(QPalette::Window, c.background);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Base, c.surface);
    palette.setColor(QPalette::AlternateBase, c.surfaceTint);
    palette.setColor(QPalette::Text, c.text);
    palette.setColor(QPalette::Button, c.surface);
    palette.setColor(QPalette::ButtonText, c.text);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    palette.setColor(QPalette::ToolTipBase, c.surface);
    palette.setColor(QPalette::ToolTipText, c.text);
    palette.setColor(QPalette::PlaceholderText, c.softText);
    // Disabled text roles use the text colour faded to the disabled opacity, the same colour the
    // sheet's :disabled rules use (%11).
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, withOpacity(c.text, kDisabledOpacity));
    application.setPalette(palette);
    application.setStyleSheet(styleSheet(c));
    // The focus ring is looked up among the application's children, so calling applyTheme again
    // creates no second ring.
    if (!application.findChild<KeyboardFocusRing*>()) new KeyboardFocusRing(application);
}

bool registerInterfaceFont(const AssetFolder& assets) {
    const std::optional<QByteArray> bytes = assets.read(kPublicSansAsset);
    if (!bytes) return false;
    // A negative id means Qt could not load the data as a font. The platform's font then stays and
    // false is returned.
    const int id = QFontDatabase::addApplicationFontFromData(*bytes);
    if (id < 0) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    // The first family the file declares becomes the application font, at the interface point
    // size.
    QFont font(families.first());
    font.setPointSize(kInterfacePointSize);
    QGuiApplication::setFont(font);
    return true;
}

}  // namespace quillet
