/*
 * Defines the two fixed colour schemes and two helpers: one turns a colour translucent, the other
 * writes it as style sheet text.
 */
#include "ui/controls/theme_colors.h"

namespace quillet {

ThemeColors ThemeColors::light() {
    ThemeColors c;
    c.dark = false;
    c.seed = QColor(0x06, 0x81, 0xAE);
    c.primary = QColor(0x00, 0x66, 0x8A);
    c.onPrimary = Qt::white;
    c.background = QColor(0xF4, 0xF9, 0xFB);
    c.surface = Qt::white;
    c.surfaceTint = QColor(0xDD, 0xEE, 0xF5);
    c.text = QColor(0x17, 0x1C, 0x1F);
    c.softText = QColor(0x40, 0x48, 0x4D);
    c.outline = QColor(0x70, 0x78, 0x7E);
    c.status = StatusColors::light();
    return c;
}

ThemeColors ThemeColors::dark_() {
    ThemeColors c;
    c.dark = true;
    c.seed = QColor(0x09, 0x9F, 0xD5);
    c.primary = QColor(0x7C, 0xD0, 0xFF);
    c.onPrimary = QColor(0x00, 0x34, 0x49);
    c.background = QColor(0x0B, 0x14, 0x18);
    c.surface = QColor(0x13, 0x1F, 0x25);
    c.surfaceTint = QColor(0x1E, 0x33, 0x3D);
    c.text = QColor(0xDE, 0xE3, 0xE6);
    c.softText = QColor(0xBF, 0xC8, 0xCE);
    c.outline = QColor(0x89, 0x92, 0x98);
    c.status = StatusColors::dark();
    return c;
}

// Only the alpha changes: withOpacity(primary, 0.38) keeps red, green and blue and sets the alpha
// to 0.38, which alpha() reports as about 97 of 255.
QColor withOpacity(QColor color, double opacity) {
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// The alpha is written as QColor's 0–255 integer, not as a fraction, so opaque white becomes
// "rgba(255,255,255,255)".
QString cssColor(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

}  // namespace quillet
